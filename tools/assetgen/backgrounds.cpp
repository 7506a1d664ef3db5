// Stage backgrounds: pairs of 320 x 240 halves, upper ("_a") above lower ("_b"), twenty scenes.
// Every shape is a function of x with period 320, so copies placed side by side meet without a
// seam, and the lower half continues the upper one. Colours come from the soft scenery ramps only: no black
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

// A scene is a sky and layers of land in front of it, far to near, all drawn on the whole
// 320 x 480 picture at once and cut into its two halves afterwards. Nothing in a scene stands
// alone: what repeats across the screen (clouds, hills, tree crowns, battlements, stars)
// repeats many times inside the tile too, so no copy reads as a second sun or tower.
struct Layer {
    const char* ramp;
    double base;              // mean height of the layer's top edge
    double a1; int k1;        // two waves of the edge: amplitude and harmonic of 320
    double a2; int k2;
    double crowns = 0;        // rounded bumps (tree crowns, dunes) of this height ...
    int crown_k = 0;          // ... this many per tile
    double spikes = 0;        // sharp peaks of this height (mountains, crystals), crown_k of them
    double light = 0.7;       // shade at the top edge, falling by `fall` per 100 pixels
    double fall = 0.3;
    double grain = 0.04;      // small texture
    int stripe = 0;           // courses of stone this high (0: none)
};

struct Scene {
    const char* name;
    const char* sky;
    double sky_top, sky_bottom;   // shades of the sky ramp at y 0 and y 480
    int clouds;                   // small clouds in the tile (0: none)
    const char* cloud_ramp;
    double cloud_band;            // clouds keep above this height
    int stars;                    // 1 in how many sky pixels is a star (0: none)
    double ceiling;               // a rock ceiling hangs this far down (0: open sky) ...
    const char* ceiling_ramp;     // ... with stalactites
    std::vector<Layer> layers;
    const char* water = nullptr;  // a water surface at the bottom, from this height
    double water_top = 480;
};

double edge(const Layer& l, int x) {
    double top = l.base + l.a1 * wave(x, l.k1, 0.7 * l.k1) + l.a2 * wave(x, l.k2, 1.9 + l.k2);
    if (l.crown_k) {
        double u = std::fmod(double(x) * l.crown_k / kW, 1.0);
        top -= l.crowns * std::sqrt(std::max(0.0, 1 - (2 * u - 1) * (2 * u - 1)));
        top -= l.spikes * (1 - std::fabs(2 * u - 1));
    }
    return top;
}

uint8_t paint(const Context& cx, const Scene& sc, int x, int y) {
    if (sc.water && y >= sc.water_top) {
        auto w = cx.ramp(sc.water);
        return dither(w, 0.55 - (y - sc.water_top) / 300.0 + 0.08 * wave(x, 16, y * 0.35), x, y);
    }
    for (size_t i = sc.layers.size(); i-- > 0;) {
        const Layer& l = sc.layers[i];
        double top = edge(l, x);
        if (y < top) continue;
        double v = l.light - (y - top) / 100.0 * l.fall + l.grain * wave(x, 24, y * 0.11);
        if (l.stripe && (y % l.stripe == 0 || (x + (y / l.stripe) * (l.stripe / 2 + 3)) % (2 * l.stripe + 4) == 0)) v -= 0.12;
        return dither(cx.ramp(l.ramp), v, x, y);
    }
    if (sc.ceiling > 0) {
        double c = sc.ceiling + 18 * wave(x, 3, 0.4) + 8 * wave(x, 7, 1.1);
        double u = std::fmod(x * 13.0 / kW, 1.0);
        c += 34 * std::max(0.0, 1 - std::fabs(2 * u - 1) * 3) * (0.6 + 0.4 * wave(x, 2, 0.3));
        if (y < c) return dither(cx.ramp(sc.ceiling_ramp), 0.2 + 0.25 * y / (c + 1), x, y);
    }
    if (sc.clouds && y < sc.cloud_band) {
        for (int k = 0; k < sc.clouds; ++k) {
            // Spread evenly with a little jitter, wrapping at the tile's edges.
            double cx0 = (k + 0.5) * kW / sc.clouds + 9 * std::sin(k * 2.3);
            double cy0 = 30 + std::fmod(k * 71.0, std::max(20.0, sc.cloud_band - 60));
            double dx = std::fmod(x - cx0 + 1.5 * kW, double(kW)) - kW / 2.0, dy = y - cy0;
            double r = 9 + (k % 3) * 3;
            if (dy > r * 0.45) continue;
            double best = 1e9;
            for (double off : {-r * 1.1, 0.0, r * 1.1}) {
                double ex = (dx - off) / (r * (off == 0 ? 1.2 : 0.9)), ey = (dy + (off == 0 ? r * 0.25 : 0)) / r;
                best = std::min(best, ex * ex + ey * ey);
            }
            if (best < 1) return dither(cx.ramp(sc.cloud_ramp), 0.95 - (dy + r) / (4.0 * r), x, y);
        }
    }
    if (sc.stars && y < 300) {
        // A scattered field: a hash of the pixel, not a lattice that would line the stars up.
        uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        if (h % uint32_t(sc.stars) == 0) return dither(cx.ramp("stone"), 0.85, x, y);
    }
    return dither(cx.ramp(sc.sky), sc.sky_top + (sc.sky_bottom - sc.sky_top) * y / 480.0, x, y);
}

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        // Light overworld: clouds over green hills and a forest edge.
        {"back01", "sky", 0.15, 1.5, 9, "cloud", 220, 0, 0, nullptr,
         {{"hill", 250, 22, 1, 10, 3, 0, 0, 0, 0.85, 0.5},
          {"forest", 330, 26, 2, 8, 5, 10, 16, 0, 0.75, 0.4, 0.05}}},
        // A dark cave: a rock ceiling with stalactites, a ledge and still water.
        {"back02", "cave", 0.45, 0.3, 0, nullptr, 0, 0, 90, "rock",
         {{"rock", 380, 20, 3, 10, 8, 0, 0, 0, 0.45, 0.4}}, "water", 430},
        // Night over a castle wall: stars and a row of battlements.
        {"back03", "night", 0.05, 0.95, 0, nullptr, 0, 397, 0, nullptr,
         {{"stone", 300, 0, 1, 0, 1, 0, 0, 0, 0.3, 0.02, 0.03, 12},
          {"stone", 420, 4, 5, 0, 1, 0, 0, 0, 0.26, 0.1, 0.03}}},
        // Dusk over the woods: a glowing sky behind rows of tree crowns.
        {"back04", "dusk", 0.95, -0.5, 6, "dusk", 180, 0, 0, nullptr,
         {{"forest", 260, 16, 3, 0, 1, 12, 12, 0, 0.6, 0.5},
          {"forest", 320, 12, 2, 6, 7, 16, 20, 0, 0.35, 0.3, 0.06},
          {"sand", 430, 3, 6, 0, 1, 0, 0, 0, 0.4, 0.2}}},
        // High above a sea of clouds.
        {"back05", "sky", 0.2, 1.4, 12, "cloud", 330, 0, 0, nullptr,
         {{"cloud", 380, 8, 6, 4, 15, 10, 14, 0, 0.9, 0.4, 0.08}}},
        // Shady hill: big tree crowns close by, light falling between them.
        {"back06", "sky", 0.35, 1.2, 5, "cloud", 160, 0, 0, nullptr,
         {{"hill", 230, 18, 2, 6, 5, 0, 0, 0, 0.8, 0.4},
          {"forest", 280, 14, 1, 6, 4, 30, 8, 0, 0.55, 0.3, 0.06},
          {"earth", 440, 3, 4, 0, 1, 0, 0, 0, 0.6, 0.3}}},
        // Underground river: a low ceiling, rock banks and wide water.
        {"back07", "cave", 0.35, 0.15, 0, nullptr, 0, 0, 130, "cave",
         {{"rock", 330, 14, 2, 8, 9, 0, 0, 0, 0.35, 0.3}}, "water", 390},
        // Sand dunes under a pale sky.
        {"back08", "sky", 0.55, 1.6, 4, "cloud", 150, 0, 0, nullptr,
         {{"sand", 260, 20, 1, 8, 4, 18, 6, 0, 0.9, 0.35},
          {"sand", 350, 14, 2, 6, 5, 14, 9, 0, 0.7, 0.35, 0.05}}},
        // Ice fields: pale sky, white ridges with sharp peaks, cold water.
        {"back09", "cloud", 0.3, 1.0, 7, "cloud", 170, 0, 0, nullptr,
         {{"sky", 220, 10, 2, 6, 5, 0, 0, 40, 0.75, 0.3},
          {"cloud", 300, 12, 3, 5, 7, 0, 10, 16, 0.7, 0.35, 0.03}}, "water", 420},
        // A red canyon at evening: layered earth walls.
        {"back10", "dusk", 0.85, -0.2, 3, "dusk", 140, 0, 0, nullptr,
         {{"earth", 200, 30, 1, 10, 3, 0, 0, 0, 0.8, 0.3, 0.05, 9},
          {"earth", 330, 20, 2, 8, 6, 0, 0, 0, 0.55, 0.25, 0.05, 7}}},
        // A lake among hills.
        {"back11", "sky", 0.2, 1.3, 8, "cloud", 200, 0, 0, nullptr,
         {{"hill", 300, 24, 1, 8, 4, 0, 0, 0, 0.7, 0.5},
          {"forest", 350, 6, 3, 0, 1, 8, 20, 0, 0.5, 0.2}}, "water", 400},
        // Twilight hills: the first stars over darkening slopes.
        {"back12", "night", 0.35, 1.1, 0, nullptr, 0, 613, 0, nullptr,
         {{"dusk", 280, 20, 1, 8, 3, 0, 0, 0, 0.45, 0.35},
          {"hill", 350, 16, 2, 8, 5, 0, 0, 0, 0.35, 0.3}}},
        // A deep forest: trunks and leaves in layers of green.
        {"back13", "forest", 0.55, 0.2, 0, nullptr, 0, 0, 0, nullptr,
         {{"forest", 120, 10, 3, 0, 1, 24, 10, 0, 0.5, 0.05, 0.08},
          {"hill", 330, 10, 2, 6, 6, 18, 14, 0, 0.55, 0.4, 0.07},
          {"earth", 440, 3, 5, 0, 1, 0, 0, 0, 0.45, 0.2}}},
        // A mountain pass: rows of sharp peaks.
        {"back14", "sky", 0.3, 1.4, 6, "cloud", 140, 0, 0, nullptr,
         {{"rock", 220, 16, 1, 8, 3, 0, 6, 60, 0.8, 0.35},
          {"stone", 300, 12, 2, 6, 5, 0, 9, 40, 0.6, 0.3},
          {"hill", 400, 8, 3, 0, 1, 0, 0, 0, 0.5, 0.3}}},
        // A crystal cave: cold blue spikes rising from the floor.
        {"back15", "cave", 0.25, 0.5, 0, nullptr, 0, 0, 70, "cave",
         {{"water", 300, 16, 2, 6, 5, 0, 16, 50, 0.7, 0.45},
          {"rock", 410, 8, 3, 0, 1, 0, 0, 0, 0.35, 0.3}}},
        // Ruins in the sand: a long colonnade.
        {"back16", "sand", 0.95, 0.5, 3, "cloud", 120, 0, 0, nullptr,
         {{"stone", 230, 0, 1, 0, 1, 0, 0, 0, 0.7, 0.25, 0.04, 10},
          {"sand", 380, 10, 2, 5, 5, 8, 8, 0, 0.75, 0.3}}},
        // A stormy sky over dark rock.
        {"back17", "rock", 0.75, 0.1, 10, "stone", 250, 0, 0, nullptr,
         {{"rock", 290, 20, 1, 12, 4, 0, 8, 24, 0.5, 0.35},
          {"cave", 380, 10, 3, 6, 7, 0, 0, 0, 0.6, 0.3}}},
        // Night over the sand: stars and low dunes.
        {"back18", "night", 0.05, 0.9, 0, nullptr, 0, 211, 0, nullptr,
         {{"sand", 330, 14, 2, 6, 5, 12, 7, 0, 0.3, 0.2},
          {"earth", 410, 8, 3, 0, 1, 0, 0, 0, 0.3, 0.2}}},
        // The keep: a dark wall of stone courses under a red sky.
        {"back19", "dusk", 0.4, -0.3, 0, nullptr, 0, 0, 0, nullptr,
         {{"stone", 170, 0, 1, 0, 1, 0, 0, 0, 0.35, 0.1, 0.03, 16},
          {"rock", 400, 6, 4, 0, 1, 0, 0, 0, 0.35, 0.2}}},
        // Above the clouds at dawn: the journey's end.
        {"back20", "dusk", 0.3, 1.2, 10, "cloud", 260, 0, 0, nullptr,
         {{"cloud", 340, 10, 3, 6, 8, 12, 16, 0, 0.85, 0.35, 0.06}}},
    };
    return all;
}

}  // namespace

std::vector<std::string> background_names() {
    std::vector<std::string> names;
    for (const Scene& sc : scenes()) {
        names.push_back(std::string(sc.name) + "_a");
        names.push_back(std::string(sc.name) + "_b");
    }
    return names;
}

Canvas build_background(const Context& cx, const std::string& name) {
    for (const Scene& sc : scenes()) {
        bool upper = name == std::string(sc.name) + "_a", lower = name == std::string(sc.name) + "_b";
        if (!upper && !lower) continue;
        Canvas c(320, 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) c.set(x, y, paint(cx, sc, x, upper ? y : y + 240));
        return c;
    }
    throw SourceError("no background named " + name);
}

}  // namespace assetgen
