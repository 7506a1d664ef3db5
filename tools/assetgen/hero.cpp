// The two heroes, drawn from a pose so that every frame of every animation shares one design.
// Hero 0 wears warm colours, hero 1 the same design in cool colours.
#include <cmath>

#include "context.h"

namespace assetgen {

namespace {

struct Look {
    std::vector<uint8_t> shirt, trousers, scarf, hair, shoe;
};

Look look_of(const Context& cx, int which) {
    if (which == 0)
        return Look{cx.ramp("red"), cx.ramp("brown"), cx.ramp("gold"), cx.ramp("hair"), {cx.c("brown0"), cx.c("red1")}};
    return Look{cx.ramp("blue"), cx.ramp("steel"), {cx.c("teal0"), cx.c("teal1"), cx.c("teal2"), cx.c("blue3")},
                {cx.c("violet0"), cx.c("violet1")},
                {cx.c("ink"), cx.c("teal0")}};
}

// A limb segment: a thick line in the mid shade with its upper-left edge lit.
void limb(Canvas& c, double x0, double y0, double x1, double y1, int width, const std::vector<uint8_t>& ramp) {
    int n = int(ramp.size());
    // A dark rim on the lower right keeps a limb readable where it crosses the body.
    thick_line(c, int(std::lround(x0)) + 1, int(std::lround(y0)) + 1, int(std::lround(x1)) + 1, int(std::lround(y1)) + 1,
               width, ramp[0]);
    thick_line(c, int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1)), width,
               ramp[size_t(n > 2 ? 1 : 0)]);
    line(c, int(std::lround(x0)) - width / 2, int(std::lround(y0)), int(std::lround(x1)) - width / 2,
         int(std::lround(y1)), ramp[size_t(n > 2 ? 2 : n - 1)]);
}

void leg(Canvas& c, double hx, double hy, double swing, const Look& lk, bool back) {
    // Thigh and shin, the knee bending more on the forward swing.
    double a = swing * 0.55;
    double bend = std::max(0.0, swing) * 0.5 + 0.05;
    double kx = hx + std::sin(a) * 8, ky = hy + std::cos(a) * 8;
    double fx = kx + std::sin(a - bend) * 9, fy = ky + std::cos(a - bend) * 9;
    std::vector<uint8_t> tr = lk.trousers;
    if (back) tr = {tr[0], tr[0], tr[1]};
    limb(c, hx, hy, kx, ky, 4, tr);
    limb(c, kx, ky, fx, fy, 4, tr);
    // The shoe points forward (to the right).
    int sx = int(std::lround(fx)), sy = int(std::lround(fy));
    fill_rect(c, sx - 2, sy - 1, 6, 3, back ? lk.shoe[0] : lk.shoe[1]);
    c.set(sx - 1, sy - 1, back ? lk.shoe[1] : lk.shoe[0] + 0);
}

void arm(Canvas& c, const Context& cx, double sx, double sy, double angle, const Look& lk, bool back,
         double reach = 11) {
    // angle 0 = hanging down, pi/2 = straight ahead (right)
    double ex = sx + std::sin(angle) * reach * 0.55, ey = sy + std::cos(angle) * reach * 0.55;
    double hx = sx + std::sin(angle) * reach, hy = sy + std::cos(angle) * reach;
    std::vector<uint8_t> sl = lk.shirt;
    if (back) sl = {sl[0], sl[0], sl[1]};
    limb(c, sx, sy, ex, ey, 3, sl);
    auto skin = cx.ramp("skin");
    limb(c, ex, ey, hx, hy, 3, back ? std::vector<uint8_t>{skin[0], skin[1], skin[1]} : skin);
    fill_ellipse(c, hx, hy, 2.0, 2.0, back ? skin[1] : skin[2]);
}

}  // namespace

void draw_hero(Canvas& c, const Context& cx, int x, int y, const HeroPose& pose, int which) {
    Look lk = look_of(cx, which);
    auto skin = cx.ramp("skin");
    double bob = -pose.bob;
    double lean = pose.lean;
    double hip_y = y + 44 + bob * 0.5;
    double hx = x + 15 + lean * 0.3;
    const double pi = 3.14159265358979;

    // Back limbs first, in darker shades.
    leg(c, hx - 2, hip_y, -pose.stride, lk, true);
    double shoulder_y = y + 28 + bob;
    double sx = x + 14 + lean;
    if (pose.aim <= -1) arm(c, cx, sx - 2, shoulder_y, -pose.arm * 0.9 - lean * 0.06, lk, true);
    else arm(c, cx, sx - 2, shoulder_y, 0.3, lk, true, 9);

    // Torso: a rounded tunic, lit from the upper left, a scarf at the neck and a belt.
    for (int j = 0; j < 19; ++j) {
        double t = j / 18.0;
        double half = 5.0 + t * 1.5;
        double cxm = sx + 1 + (lean * 0.7) * (1 - t);
        int yy = int(std::lround(shoulder_y - 3 + j));
        for (int i = int(std::floor(cxm - half)); i <= int(std::ceil(cxm + half)); ++i) {
            double u = (i - (cxm - half)) / (2 * half);
            uint8_t col = u < 0.25 ? lk.shirt[3] : u < 0.7 ? lk.shirt[2] : lk.shirt[1];
            if (j > 15) col = u < 0.3 ? lk.shirt[2] : lk.shirt[1];
            c.set(i, yy, col);
        }
    }
    int belt_y = int(std::lround(shoulder_y + 13));
    fill_rect(c, int(sx - 5 + lean * 0.2), belt_y, 13, 2, lk.trousers[0]);
    c.set(int(sx + 1 + lean * 0.2), belt_y, cx.c("gold3"));
    c.set(int(sx + 2 + lean * 0.2), belt_y, cx.c("gold2"));

    // Front leg over the torso's hem.
    leg(c, hx + 2, hip_y, pose.stride, lk, false);

    // Head: 2.5 heads tall means a big round head on a short body.
    double hcx = x + 16 + lean * 1.1, hcy = y + 15 + bob;
    shaded_ellipse(c, hcx, hcy, 9.5, 9.5, {skin[1], skin[2], skin[2], skin[3]});
    // Ear on the far side, hair on top and at the back, a fringe over the brow.
    fill_ellipse(c, hcx - 5, hcy + 1, 2, 2.5, skin[1]);
    fill_ellipse(c, hcx - 1.5, hcy - 6.5, 9.5, 5.5, [&](double dx, double dy) {
        return uint8_t(dx + dy < -0.6 ? lk.hair[1] : lk.hair[0]);
    });
    fill_ellipse(c, hcx - 7, hcy - 1, 3.5, 6, lk.hair[0]);
    for (int k = 0; k < 4; ++k) {  // spikes of the fringe
        int bx = int(hcx) - 4 + k * 4;
        line(c, bx, int(hcy) - 6, bx + 2, int(hcy) - 2 - (k % 2), lk.hair[k == 1 ? 1 : 0]);
        line(c, bx + 1, int(hcy) - 6, bx + 3, int(hcy) - 3, lk.hair[0]);
    }
    // A tuft that sticks up.
    line(c, int(hcx) - 2, int(hcy) - 11, int(hcx) + 1, int(hcy) - 15, lk.hair[1]);
    line(c, int(hcx) - 1, int(hcy) - 11, int(hcx) + 2, int(hcy) - 14, lk.hair[0]);
    // Eyes look ahead (right); a blink shows them as lines.
    int ey = int(hcy) + 0;
    for (int e : {int(hcx) + 1, int(hcx) + 5}) {
        if (pose.blink) {
            c.set(e, ey + 1, cx.c("eye"));
            c.set(e + 1, ey + 1, cx.c("eye"));
        } else {
            fill_rect(c, e, ey - 1, 2, 4, cx.c("eye"));
            c.set(e, ey - 1, cx.c("shine"));
        }
    }
    c.set(int(hcx) + 7, ey + 3, cx.c("pink0"));
    c.set(int(hcx) + 8, ey + 3, cx.c("pink1"));
    // Mouth: a small smile.
    c.set(int(hcx) + 3, ey + 5, skin[0]);
    c.set(int(hcx) + 4, ey + 6, skin[0]);
    c.set(int(hcx) + 5, ey + 6, skin[0]);
    c.set(int(hcx) + 6, ey + 5, skin[0]);
    // Scarf at the neck, its tail flying behind.
    fill_rect(c, int(sx - 4 + lean * 0.6), int(shoulder_y - 4), 11, 3, lk.scarf[2]);
    for (int i = 0; i < 11; ++i) c.set(int(sx - 4 + lean * 0.6) + i, int(shoulder_y - 4), lk.scarf[3]);
    line(c, int(sx - 5 + lean * 0.6), int(shoulder_y - 3), int(sx - 9), int(shoulder_y + 1 + lean * 0.3),
         lk.scarf[1]);

    // Front arm: swinging, or raised to aim straight ahead at row 22 (the shot's height).
    if (pose.aim <= -1) {
        arm(c, cx, sx + 2, shoulder_y, pose.arm * 0.9 + lean * 0.06, lk, false);
    } else {
        double target = (pose.aim + 1) / 2;  // 0..1
        double angle = target * (pi / 2 + 0.45);
        arm(c, cx, sx + 2, shoulder_y, angle, lk, false, 13);
        if (pose.aim >= 1) {
            // A glow at the fist once the arm is out.
            int fx = int(std::lround(sx + 2 + std::sin(angle) * 13)), fy = int(std::lround(shoulder_y + std::cos(angle) * 13));
            c.set(fx + 2, fy, cx.c("gold3"));
            c.set(fx + 3, fy, cx.c("shine"));
            c.set(fx + 2, fy - 1, cx.c("gold2"));
            c.set(fx + 2, fy + 1, cx.c("gold2"));
        }
    }
    (void)skin;
}

}  // namespace assetgen
