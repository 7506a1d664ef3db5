#pragma once
// Text drawn with the platform's fonts into the back buffer, in a bracket:
//     text_begin(height); text_colours(...); text_out / text_box ...; text_end();
// Strings are code page 932 (Shift-JIS) bytes. No blit, lock or present may happen on the
// back buffer between text_begin and text_end.

#include <cstdint>

// A 24-bit colour; glyphs are drawn in the palette entry nearest to it.
using Colour = uint32_t;
constexpr Colour rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}
constexpr Colour COLOUR_WHITE = rgb(255, 255, 255);
constexpr Colour COLOUR_BLACK = rgb(0, 0, 0);
constexpr Colour COLOUR_BLUE = rgb(0, 0, 255);
constexpr Colour COLOUR_NAVY = rgb(0, 0, 128);

// Alignment codes of text_box; every other code centres (the game passes 24). They are the
// numbers of DIR_RIGHT and DIR_LEFT.
constexpr int ALIGN_RIGHT = 20;
constexpr int ALIGN_LEFT = 21;
constexpr int ALIGN_CENTRE = 24;

// The font description every text_begin fills in: allocated once at start-up, freed at
// shutdown.
void text_font_alloc();
void text_font_free();

// Opens the bracket with a font of that cell height, glyphs black on an opaque white
// background until text_colours says otherwise.
void text_begin(int height);
void text_end();

// Sets the text and background colours; a transparent flag other than 0 also stops the
// background from being painted. With 0 the background mode stays as it is (opaque in a
// fresh bracket): every character cell is painted in the background colour.
void text_colours(Colour text, Colour background, int transparent);

// One line with its top-left corner at (x, y).
void text_out(int x, int y, const char* text);

// The text inside the rectangle, from its top: lines break at newlines and where the next
// word would not fit (at blanks for Latin text, between any two characters for Japanese);
// each line left-aligned, right-aligned or centred; nothing drawn outside the rectangle.
void text_box(int left, int top, int right, int bottom, const char* text, int alignment);

// printf-style text at (x, y), white on navy, 12 pixels high. At most 255 characters are
// shown; a longer text is cut.
void debug_print(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
