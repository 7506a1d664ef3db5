// The text bracket: a font made for each bracket and drawn with straight into the back
// buffer.
#include "graphics/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "graphics/display.h"
#include "graphics/text_layout.h"
#include "platform/display.h"
#include "platform/font.h"

// "標準ゴシック", the standard Gothic face, in code page 932.
static const char STANDARD_GOTHIC[] = "\x95W\x8F\x80\x83S\x83V\x83"
                                      "b\x83N";
constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr int32_t FW_NORMAL = 400;

static platform::FontDesc font_description_storage;
static platform::FontDesc* font_description = nullptr;

// The open bracket.
static platform::Font* text_font = nullptr;
static platform::Surface* text_target = nullptr;
static platform::TextStyle text_style;

void text_font_alloc()
{
    font_description_storage = platform::FontDesc{};
    font_description = &font_description_storage;
}

void text_font_free()
{
    font_description = nullptr;
}

static uint8_t nearest_index(Colour colour)
{
    return platform::display_nearest_index(static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>(colour >> 8 & 0xFF),
                                           static_cast<uint8_t>(colour >> 16 & 0xFF));
}

void text_begin(int height)
{
    if (text_font != nullptr) text_end();  // an unclosed bracket is closed first
    if (font_description == nullptr) text_font_alloc();
    platform::FontDesc& desc = *font_description;
    std::memcpy(desc.face_name, STANDARD_GOTHIC, sizeof STANDARD_GOTHIC);
    desc.weight = FW_NORMAL;
    desc.escapement = 0;
    desc.width = 0;
    desc.height = height;
    desc.italic = 0;
    desc.underline = 0;
    desc.char_set = SHIFTJIS_CHARSET;
    text_font = platform::font_create(desc);
    text_target = back_buffer();
    // A fresh drawing context: black text on an opaque white background.
    text_style = platform::TextStyle{};
    text_style.colour = nearest_index(COLOUR_BLACK);
    text_style.background = nearest_index(COLOUR_WHITE);
    text_style.opaque = true;
}

void text_end()
{
    if (text_font != nullptr) platform::font_release(text_font);
    text_font = nullptr;
    text_target = nullptr;
}

void text_colours(Colour text, Colour background, int transparent)
{
    text_style.colour = nearest_index(text);
    text_style.background = nearest_index(background);
    if (transparent != 0) text_style.opaque = false;
}

void text_out(int x, int y, const char* text)
{
    if (text_font == nullptr || text_target == nullptr || text == nullptr) return;
    platform::text_draw(*text_target, *text_font, x, y, text, text_style);
}

void text_box(int left, int top, int right, int bottom, const char* text, int alignment)
{
    if (text_font == nullptr || text_target == nullptr || text == nullptr) return;
    constexpr int MAX_LINES = 256;
    TextLine lines[MAX_LINES];
    const std::string_view all(text);
    const int count = layout_text_lines(*text_font, all, right - left, lines, MAX_LINES);
    const int line_height = platform::font_metrics(*text_font).height;
    const platform::Rect clip{left, top, right, bottom};
    for (int i = 0; i < count && i < MAX_LINES; ++i) {
        const int y = top + i * line_height;
        if (y >= bottom) break;
        const std::string_view line = all.substr(lines[i].start, lines[i].length);
        int x = left;
        if (alignment != ALIGN_LEFT) {
            const int w = platform::text_width(*text_font, line);
            x = alignment == ALIGN_RIGHT ? right - w : left + (right - left - w) / 2;
        }
        platform::text_draw(*text_target, *text_font, x, y, line, text_style, &clip);
    }
}

void debug_print(int x, int y, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);  // cut at 255 characters
    va_end(args);
    text_begin(12);
    text_colours(COLOUR_WHITE, COLOUR_NAVY, 0);
    text_out(x, y, text);
    text_end();
}
