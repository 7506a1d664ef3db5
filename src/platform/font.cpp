#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/text_encoding.h"

namespace platform {
namespace {

// The Japanese gothic face that stands in for any face the system does not have; without it,
// the face fontconfig finds best for Japanese text, and failing all, the gothic face's file
// where its package puts it.
constexpr const char* FALLBACK_FAMILY = "IPAGothic";
constexpr const char* FALLBACK_LANGUAGE = "ja";
constexpr const char* FALLBACK_FILE = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

struct Glyph {
    int advance = 0;
    int left = 0;  // bitmap's left edge from the pen
    int top = 0;  // bitmap's top row above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> bits;  // one byte per pixel, 1 = ink
};

struct Face {
    FT_Face face = nullptr;
    std::map<std::pair<int, char32_t>, Glyph> glyphs;  // by pixel size and character
    int current_ppem = 0;
};

FT_Library library()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
        return l;
    }();
    return lib;
}

bool same_family(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Asks fontconfig for a family; gives the file only when the match really is that family
// (fontconfig always answers, with some other face when it has no such one).
std::string match_family(const std::string& family)
{
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        bool family_matches = false;
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (same_family(reinterpret_cast<const char*>(name), family)) family_matches = true;
        FcChar8* path = nullptr;
        if (family_matches && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

Face* open_face(const std::string& file)
{
    static std::unordered_map<std::string, std::unique_ptr<Face>> faces;
    auto it = faces.find(file);
    if (it != faces.end()) return it->second.get();
    FT_Face ft = nullptr;
    if (!library() || FT_New_Face(library(), file.c_str(), 0, &ft) != 0) return nullptr;
    auto face = std::make_unique<Face>();
    face->face = ft;
    return faces.emplace(file, std::move(face)).first->second.get();
}

// The faces fontconfig has, the best for Japanese text first (those with Japanese glyphs,
// then the rest): the first one FreeType opens. Any face draws the game's Latin text.
Face* best_face_for_japanese()
{
    if (!FcInit()) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(FALLBACK_LANGUAGE));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    Face* face = nullptr;
    for (int i = 0; fonts && i < fonts->nfont && !face; ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
            face = open_face(reinterpret_cast<const char*>(path));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    return face;
}

// The face for a requested name: the installed face of that name, else the gothic face, else
// whatever face fontconfig offers, so that text is drawn on any system with a font.
Face* face_for(const std::string& requested)
{
    static std::unordered_map<std::string, Face*> resolved;
    auto it = resolved.find(requested);
    if (it != resolved.end()) return it->second;
    Face* face = nullptr;
    if (!requested.empty()) {
        const std::string file = match_family(requested);
        if (!file.empty()) face = open_face(file);
    }
    if (!face) {
        const std::string file = match_family(FALLBACK_FAMILY);
        if (!file.empty()) face = open_face(file);
    }
    if (!face) face = best_face_for_japanese();
    if (!face) face = open_face(FALLBACK_FILE);
    resolved.emplace(requested, face);
    return face;
}

}  // namespace

class Font {
public:
    Face* face = nullptr;
    int ppem = 0;
    FontMetrics metrics;

    const Glyph& glyph(char32_t c) const
    {
        auto key = std::make_pair(ppem, c);
        auto it = face->glyphs.find(key);
        if (it != face->glyphs.end()) return it->second;
        Glyph g;
        FT_Face ft = face->face;
        if (face->current_ppem != ppem) {
            FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(ppem));
            face->current_ppem = ppem;
        }
        if (FT_Load_Char(ft, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
            const FT_GlyphSlot slot = ft->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(bm.width);
            g.rows = static_cast<int>(bm.rows);
            g.bits.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
            for (int y = 0; y < g.rows; ++y) {
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                for (int x = 0; x < g.width; ++x) {
                    const bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
                    g.bits[static_cast<std::size_t>(y) * g.width + x] = ink ? 1 : 0;
                }
            }
        }
        return face->glyphs.emplace(key, std::move(g)).first->second;
    }
};

Font* font_create(const FontDesc& desc)
{
    const std::string name(desc.face_name, strnlen(desc.face_name, sizeof desc.face_name));
    Face* face = face_for(cp932_to_utf8(name));
    if (!face) return nullptr;
    auto font = std::make_unique<Font>();
    font->face = face;
    const int height = desc.height == 0 ? 16 : std::abs(desc.height);
    FT_Face ft = face->face;
    // A positive height is the whole cell, ascender plus descender; for the gothic faces
    // these add up to the em, so half-width characters are half the height wide.
    const double ascender = ft->ascender;
    const double descender = -static_cast<double>(ft->descender);
    const double units = std::max(1.0, ascender + descender);
    if (desc.height > 0) {
        font->ppem = std::max(1, static_cast<int>(std::lround(height * ft->units_per_EM / units)));
        font->metrics.height = height;
        font->metrics.ascent = static_cast<int>(std::lround(height * ascender / units));
    } else {
        font->ppem = height;
        font->metrics.ascent = static_cast<int>(std::lround(height * ascender / ft->units_per_EM));
        font->metrics.height = static_cast<int>(std::lround(height * units / ft->units_per_EM));
    }
    font->metrics.descent = font->metrics.height - font->metrics.ascent;
    return font.release();
}

void font_release(Font* font) { delete font; }

FontMetrics font_metrics(const Font& font) { return font.metrics; }

int text_width(const Font& font, std::string_view cp932)
{
    int width = 0;
    for (char32_t c : cp932_to_utf32(cp932)) width += font.glyph(c).advance;
    return width;
}

int text_draw(Surface& dst, const Font& font, int x, int y, std::string_view cp932, const TextStyle& style, const Rect* clip)
{
    if (dst.is_lost() || dst.is_locked()) return 0;
    Rect area{0, 0, dst.width(), dst.height()};
    if (clip) {
        area.left = std::max(area.left, clip->left);
        area.top = std::max(area.top, clip->top);
        area.right = std::min(area.right, clip->right);
        area.bottom = std::min(area.bottom, clip->bottom);
    }
    const int height = font.metrics.height;
    const int baseline = y + font.metrics.ascent;
    const std::size_t pitch = static_cast<std::size_t>(dst.pitch());
    std::uint8_t* const pixels = dst.pixels();
    int pen = x;
    for (char32_t c : cp932_to_utf32(cp932)) {
        const Glyph& g = font.glyph(c);
        if (style.opaque) {
            const Rect cell{std::max(pen, area.left), std::max(y, area.top), std::min(pen + g.advance, area.right),
                            std::min(y + height, area.bottom)};
            for (int row = cell.top; row < cell.bottom; ++row)
                if (cell.right > cell.left)
                    std::fill_n(pixels + static_cast<std::size_t>(row) * pitch + cell.left, cell.right - cell.left,
                                style.background);
        }
        // The glyph's rows and columns that fall inside the area, found once per glyph.
        const int glyph_x = pen + g.left;
        const int glyph_y = baseline - g.top;
        const int first_row = std::max(0, area.top - glyph_y);
        const int end_row = std::min(g.rows, area.bottom - glyph_y);
        const int first_col = std::max(0, area.left - glyph_x);
        const int end_col = std::min(g.width, area.right - glyph_x);
        for (int gy = first_row; gy < end_row; ++gy) {
            const std::uint8_t* ink =
                g.bits.data() + static_cast<std::size_t>(gy) * static_cast<std::size_t>(g.width) + first_col;
            std::uint8_t* out =
                pixels + static_cast<std::size_t>(glyph_y + gy) * pitch + static_cast<std::size_t>(glyph_x + first_col);
            for (int i = 0; i < end_col - first_col; ++i)
                if (ink[i]) out[i] = style.colour;
        }
        pen += g.advance;
    }
    dst.touch();
    return pen - x;
}

}  // namespace platform
