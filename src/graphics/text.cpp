// The text bracket: the font and colours its lines are recorded with for the back buffer.
#include "graphics/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "graphics/deferred_drawing.h"
#include "graphics/display.h"
#include "platform/display.h"
#include "platform/font.h"

// "標準ゴシック", the standard Gothic face, in code page 932.
static const char STANDARD_GOTHIC[] = "\x95W\x8F\x80\x83S\x83V\x83"
                                      "b\x83N";
constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr int32_t FW_NORMAL = 400;

static platform::FontDesc font_description_storage;
static platform::FontDesc* font_description = nullptr;

// The open bracket. Its font is one of those kept by cell height: the recorded text steps
// are drawn with it when the picture is carried out, after the bracket has closed.
static platform::Font* text_font = nullptr;
static bool text_open = false;
static platform::TextStyle text_style;

struct KeptFont {
    int height = 0;
    platform::Font* font = nullptr;
};
constexpr int KEPT_FONTS = 8;
static KeptFont kept_fonts[KEPT_FONTS];

static void release_kept_fonts()
{
    // The steps waiting may still draw with them, and no later step may be taken for one of
    // the last picture's because a new font came to the same address.
    drawing_forget();
    for (KeptFont& kept : kept_fonts) {
        if (kept.font != nullptr) platform::font_release(kept.font);
        kept = KeptFont{};
    }
}

static platform::Font* font_for_height(const platform::FontDesc& desc)
{
    for (const KeptFont& kept : kept_fonts)
        if (kept.font != nullptr && kept.height == desc.height) return kept.font;
    for (KeptFont& kept : kept_fonts) {
        if (kept.font != nullptr) continue;
        kept.font = platform::font_create(desc);
        kept.height = desc.height;
        return kept.font;
    }
    // More heights than are ever used: start again from an empty set.
    release_kept_fonts();
    kept_fonts[0].font = platform::font_create(desc);
    kept_fonts[0].height = desc.height;
    return kept_fonts[0].font;
}

void text_font_alloc()
{
    font_description_storage = platform::FontDesc{};
    font_description = &font_description_storage;
}

void text_font_free()
{
    release_kept_fonts();
    font_description = nullptr;
}

static uint8_t nearest_index(Colour colour)
{
    return platform::display_nearest_index(static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>(colour >> 8 & 0xFF),
                                           static_cast<uint8_t>(colour >> 16 & 0xFF));
}

void text_begin(int height)
{
    if (text_open) text_end();  // an unclosed bracket is closed first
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
    text_font = font_for_height(desc);
    text_open = drawing_target() != nullptr;
    // A fresh drawing context: black text on an opaque white background.
    text_style = platform::TextStyle{};
    text_style.colour = nearest_index(COLOUR_BLACK);
    text_style.background = nearest_index(COLOUR_WHITE);
    text_style.opaque = true;
}

void text_end()
{
    text_font = nullptr;
    text_open = false;
}

void text_colours(Colour text, Colour background, int transparent)
{
    text_style.colour = nearest_index(text);
    text_style.background = nearest_index(background);
    if (transparent != 0) text_style.opaque = false;
}

static DrawCommand text_step(DrawKind kind)
{
    DrawCommand step;
    step.kind = kind;
    step.colour = text_style.colour;
    step.background = text_style.background;
    step.opaque_text = text_style.opaque;
    step.font = text_font;
    return step;
}

void text_out(int x, int y, const char* text)
{
    if (text_font == nullptr || !text_open || text == nullptr || !drawing_possible()) return;
    DrawCommand step = text_step(DrawKind::text_line);
    step.x = x;
    step.y = y;
    drawing_add_text(step, text);
}

void text_box(int left, int top, int right, int bottom, const char* text, int alignment)
{
    if (text_font == nullptr || !text_open || text == nullptr || !drawing_possible()) return;
    DrawCommand step = text_step(DrawKind::text_box);
    step.rect = platform::Rect{left, top, right, bottom};
    step.alignment = alignment;
    drawing_add_text(step, text);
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
