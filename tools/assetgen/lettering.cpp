#include "lettering.h"

namespace assetgen {

static const Canvas* glyph(const PixelArt& art, char ch) {
    if (ch >= '0' && ch <= '9') return &art.get(std::string("digit_") + ch);
    std::string name = std::string("font_") + ch;
    return art.has(name) ? &art.get(name) : nullptr;
}

int draw_text(Canvas& c, const PixelArt& art, const std::string& text, int x, int y, uint8_t colour, int scale) {
    int start = x;
    for (char ch : text) {
        if (ch == ' ') {
            x += 3 * scale;
            continue;
        }
        const Canvas* g = glyph(art, ch);
        if (!g) throw SourceError(std::string("no glyph for '") + ch + "'");
        int top = (ch >= '0' && ch <= '9') ? y - 2 * scale : y;  // digits are two rows taller
        for (int gy = 0; gy < g->h; ++gy)
            for (int gx = 0; gx < g->w; ++gx)
                if (g->get(gx, gy)) fill_rect(c, x + gx * scale, top + gy * scale, scale, scale, colour);
        x += (g->w + 1) * scale;
    }
    return x - start - scale;
}

int text_width(const PixelArt& art, const std::string& text, int scale) {
    int w = 0;
    for (char ch : text) {
        if (ch == ' ') {
            w += 3 * scale;
            continue;
        }
        const Canvas* g = glyph(art, ch);
        w += ((g ? g->w : 5) + 1) * scale;
    }
    return w - scale;
}

void draw_digit(Canvas& c, const PixelArt& art, int digit, int x, int y, uint8_t colour, int row_repeat) {
    const Canvas& g = art.get("digit_" + std::to_string(digit));
    for (int gy = 0; gy < g.h; ++gy)
        for (int gx = 0; gx < g.w; ++gx)
            if (g.get(gx, gy))
                for (int r = 0; r < row_repeat; ++r) c.set(x + gx, y + gy * row_repeat + r, colour);
}

}  // namespace assetgen
