#pragma once
// Fonts and text drawn into 8-bit surfaces.
//
// Strings are code page 932 (Shift-JIS) bytes. Glyphs are drawn without anti-aliasing in one
// palette index; with an opaque background each character cell (its advance wide, the font's
// height high) is first filled with the background index.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/surface.h"

namespace platform {

// A logical-font description, as the game fills it in.
struct FontDesc {
    std::int32_t height = 0;  // cell height in pixels (ascent + descent)
    std::int32_t width = 0;  // 0: the face's own proportion
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 128;  // 128: Shift-JIS
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    char face_name[32] = {};  // code page 932 bytes, zero-terminated
};

class Font;

// Creates a font for the description. The face is looked up by name; a face that is not
// installed is replaced by the system's Japanese gothic face. Null only when no face at all
// can be opened.
Font* font_create(const FontDesc& desc);
void font_release(Font* font);

struct FontMetrics {
    int height = 0;  // cell height: one line
    int ascent = 0;  // baseline below the cell's top
    int descent = 0;
};
FontMetrics font_metrics(const Font& font);

// Width in pixels of the string drawn on one line (newlines measure as any other glyph).
int text_width(const Font& font, std::string_view cp932);

struct TextStyle {
    std::uint8_t colour = 0;  // palette index of the glyphs
    std::uint8_t background = 0;  // palette index of the cells when opaque
    bool opaque = false;
};

// Draws one line with its cell's top-left corner at (x, y), nothing outside clip (the whole
// surface when clip is null, and never outside the surface). Returns the width drawn.
// Draws nothing on a lost or locked surface.
int text_draw(Surface& dst, const Font& font, int x, int y, std::string_view cp932, const TextStyle& style,
              const Rect* clip = nullptr);

}  // namespace platform
