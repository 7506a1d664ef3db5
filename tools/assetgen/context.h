// What every sheet builder draws with: the palette by name and the text pixel art.
#pragma once
#include "canvas.h"
#include "palette.h"
#include "pixel_art.h"

namespace assetgen {

struct Context {
    const Palette& pal;
    const PixelArt& art;
    uint8_t c(const std::string& name) const { return pal(name); }
    std::vector<uint8_t> ramp(const std::string& name) const { return pal.ramp(name); }
};

// The sheet builders, one per picture of the game folder.
Canvas build_chr(const Context& cx);
Canvas build_beam(const Context& cx);
Canvas build_chip(const Context& cx);
Canvas build_enemy(const Context& cx);
Canvas build_explode(const Context& cx);
Canvas build_title(const Context& cx);
Canvas build_over(const Context& cx);
Canvas build_cong(const Context& cx);
// Background halves by name ("back01_a" ...); the list of names it knows.
Canvas build_background(const Context& cx, const std::string& name);
std::vector<std::string> background_names();
// The program icons, square, size 16..256; `editor` picks the editor's design.
Canvas build_icon(const Context& cx, int size, bool editor);

// A hero in a 32 x 64 cell at (x, y), facing right. Shared by the character sheet and the
// screens that show the heroes.
struct HeroPose {
    double stride = 0;     // leg swing, -1..1
    double arm = 0;        // arm swing, -1..1
    double lean = 0;       // forward lean in pixels (running)
    double aim = -1;       // shooting arm: -1 hanging .. 1 held straight out
    bool blink = false;
    int bob = 0;           // body raised by this many pixels
};
void draw_hero(Canvas& c, const Context& cx, int x, int y, const HeroPose& pose, int which);

}  // namespace assetgen
