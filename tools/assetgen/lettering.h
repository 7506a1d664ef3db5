// Words and numbers drawn with the pixel font of assets/art/font.txt.
#pragma once
#include <string>

#include "canvas.h"
#include "pixel_art.h"

namespace assetgen {

// Draws text with glyphs scaled by `scale`, one glyph column of space between letters and three
// for a blank; returns the width drawn. Only the glyph pixels are painted.
int draw_text(Canvas& c, const PixelArt& art, const std::string& text, int x, int y, uint8_t colour, int scale = 1);
int text_width(const PixelArt& art, const std::string& text, int scale = 1);
// A 5 x 9 digit glyph, rows repeated by `row_repeat`.
void draw_digit(Canvas& c, const PixelArt& art, int digit, int x, int y, uint8_t colour, int row_repeat = 1);

}  // namespace assetgen
