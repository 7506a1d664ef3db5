// Stage backgrounds: pairs of 320 x 240 halves, upper ("_a") above lower ("_b"). Every shape is
// a function of x with period 320, so copies placed side by side meet without a seam, and the
// lower half continues the upper one. Colours come from the soft scenery ramps only: no black
// outlines, lower contrast than the sprites.
#include <cmath>

#include "context.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kW = 320;

double wave(int x, int k, double phase) { return std::sin(2 * kPi * k * x / kW + phase); }

const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Picks from a ramp with ordered dithering so gradients stay smooth in few colours.
uint8_t dither(const std::vector<uint8_t>& r, double v, int x, int y) {
    v = std::clamp(v, 0.0, 0.999) * (r.size() - 1);
    int lo = int(v);
    int idx = lo + ((v - lo) * 16 > kBayer[y & 3][x & 3] ? 1 : 0);
    return r[size_t(std::min<int>(idx, int(r.size()) - 1))];
}

// The whole 320 x 480 picture is drawn at once, then cut into its two halves.
using Painter = uint8_t (*)(const Context&, int x, int y);

uint8_t meadow(const Context& cx, int x, int y) {  // back01: a light overworld
    static auto sky = cx.ramp("sky"), cloud = cx.ramp("cloud"), hill = cx.ramp("hill"), forest = cx.ramp("forest");
    double far = 250 + 22 * wave(x, 1, 0.3) + 10 * wave(x, 3, 1.1);
    double near = 330 + 26 * wave(x, 2, 2.0) + 8 * wave(x, 5, 0.4);
    if (y > near) return dither(forest, 0.75 - (y - near) / 260.0 + 0.04 * wave(x, 12, 0), x, y);
    if (y > far) return dither(hill, 0.85 - (y - far) / 200.0, x, y);
    // Clouds: each a cluster of round puffs, flat at the bottom, placed with wrap-around.
    static const double clouds[4][3] = {{40, 70, 1.0}, {130, 120, 0.7}, {215, 55, 0.9}, {290, 150, 0.6}};
    for (auto& cl : clouds) {
        double dx = std::fmod(x - cl[0] + 480.0, 320.0) - 160.0, dy = y - cl[1];
        double s = cl[2];
        if (dy > 8 * s) continue;
        double best = 1e9;
        const double puffs[4][3] = {{-18, 2, 12}, {0, -4, 16}, {17, 1, 12}, {31, 4, 8}};
        for (auto& p : puffs) {
            double ex = (dx - p[0] * s) / (p[2] * s), ey = (dy - p[1] * s) / (p[2] * s);
            best = std::min(best, ex * ex + ey * ey);
        }
        if (best < 1) return dither(cloud, 0.98 - (dy + 16 * s) / (60.0 * s) * 0.5, x, y);
    }
    return dither(sky, 0.15 + y / 300.0, x, y);
}

uint8_t cavern(const Context& cx, int x, int y) {  // back02: a dark cave
    static auto cave = cx.ramp("cave"), rock = cx.ramp("rock"), water = cx.ramp("water");
    double top = 70 + 30 * wave(x, 2, 0.1) + 14 * wave(x, 7, 1.3);
    double stal = 40 * std::max(0.0, wave(x, 11, 0.4)) * std::max(0.0, wave(x, 3, 0.0));
    double floor = 390 + 20 * wave(x, 3, 2.2) + 10 * wave(x, 8, 0.7);
    if (y < top + stal) return dither(rock, 0.25 + 0.25 * (y / (top + stal + 1)), x, y);
    if (y > floor + 40) return dither(water, 0.3 + 0.1 * wave(x, 20, y * 0.2), x, y);
    if (y > floor) return dither(rock, 0.45 - (y - floor) / 160.0, x, y);
    double pillar = wave(x, 4, 1.7);
    if (pillar > 0.85) return dither(rock, 0.3 + (pillar - 0.85) * 2, x, y);
    return dither(cave, 0.55 - std::fabs(y - 240) / 500.0 + 0.05 * wave(x, 6, y * 0.01), x, y);
}

uint8_t castle_night(const Context& cx, int x, int y) {  // back03: a tense last world at night
    static auto night = cx.ramp("night"), stone = cx.ramp("stone"), dusk = cx.ramp("dusk");
    int tx = x % 80;
    double tower = (tx > 20 && tx < 44) ? 200 - ((x / 80) % 2) * 30 : 300;
    if (tx > 20 && tx < 44 && y < tower && y > tower - 14 && (tx / 4) % 2 == 0) tower -= 14;
    double wall = 330;
    bool window = tx > 28 && tx < 36 && y > tower + 30 && y < tower + 44;
    if (y > 420) return dither(stone, 0.25 + 0.1 * wave(x, 10, 0), x, y);
    if (y > wall || y > tower) {
        if (window) return dither(dusk, 0.85, x, y);
        bool joint = (y % 12 == 0) || ((x + (y / 12) * 8) % 16 == 0);
        return dither(stone, joint ? 0.18 : 0.32 + 0.05 * wave(x, 5, 0), x, y);
    }
    // Moon and stars.
    double mx = x - 240, my = y - 70;
    if (mx * mx + my * my < 400) return dither(stone, 0.95, x, y);
    if ((x * 131 + y * 71) % 397 == 0) return dither(stone, 0.9, x, y);
    return dither(night, 0.05 + y / 520.0, x, y);
}

uint8_t sunset_forest(const Context& cx, int x, int y) {  // back04: dusk over the woods
    static auto dusk = cx.ramp("dusk"), forest = cx.ramp("forest"), sand = cx.ramp("sand");
    double trees = 300 + 18 * wave(x, 8, 0.0) + 12 * std::fabs(wave(x, 20, 0.5));
    double far = 250 + 16 * wave(x, 3, 1.0);
    if (y > 430) return dither(sand, 0.35 + 0.05 * wave(x, 12, 0), x, y);
    if (y > trees) return dither(forest, 0.25 + 0.15 * wave(x, 13, y * 0.05), x, y);
    if (y > far) return dither(forest, 0.6 - (y - far) / 250.0, x, y);
    double sx = x - 100, sy = y - 200;
    if (sx * sx + sy * sy < 900) return dither(sand, 0.98, x, y);
    return dither(dusk, 0.95 - y / 330.0, x, y);
}

uint8_t sky_garden(const Context& cx, int x, int y) {  // back05: high above a sea of clouds
    static auto sky = cx.ramp("sky"), cloud = cx.ramp("cloud"), hill = cx.ramp("hill"), earth = cx.ramp("earth");
    double ridge = 250 + 34 * wave(x, 1, 2.0) + 14 * wave(x, 4, 0.3);
    double sea = 380 + 8 * wave(x, 6, 1.0) + 4 * wave(x, 15, 0.2);
    if (y > sea) return dither(cloud, 0.85 - (y - sea) / 400.0 + 0.08 * wave(x, 10, y * 0.05), x, y);
    // Two floating islands: a grassy dome on top, an earthen cone beneath.
    static const double isles[2][3] = {{70, 300, 46}, {230, 270, 34}};
    for (auto& is : isles) {
        double dx = std::fmod(x - is[0] + 480.0, 320.0) - 160.0;
        double u = dx / is[2];
        if (std::fabs(u) >= 1) continue;
        double top = is[1] - 14 * std::sqrt(1 - u * u), bottom = is[1] + 40 * (1 - std::fabs(u)) * (1 - std::fabs(u));
        if (y >= top && y < is[1] + 3) return dither(hill, 0.75 - (y - top) / 40.0 - u * 0.1, x, y);
        if (y >= is[1] + 3 && y < bottom) return dither(earth, 0.55 - (y - is[1]) / 90.0 - u * 0.1, x, y);
    }
    if (y > ridge) return dither(sky, 0.25 + (y - ridge) / 500.0, x, y);
    return dither(sky, 0.2 + y / 380.0, x, y);
}

struct Named {
    const char* name;
    Painter paint;
};
const Named kBackgrounds[] = {
    {"back01", meadow}, {"back02", cavern}, {"back03", castle_night}, {"back04", sunset_forest}, {"back05", sky_garden}};

}  // namespace

std::vector<std::string> background_names() {
    std::vector<std::string> names;
    for (const Named& n : kBackgrounds) {
        names.push_back(std::string(n.name) + "_a");
        names.push_back(std::string(n.name) + "_b");
    }
    return names;
}

Canvas build_background(const Context& cx, const std::string& name) {
    for (const Named& n : kBackgrounds) {
        bool upper = name == std::string(n.name) + "_a", lower = name == std::string(n.name) + "_b";
        if (!upper && !lower) continue;
        Canvas c(320, 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) c.set(x, y, n.paint(cx, x, upper ? y : y + 240));
        return c;
    }
    throw SourceError("no background named " + name);
}

}  // namespace assetgen
