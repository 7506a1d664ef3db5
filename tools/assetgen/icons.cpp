// The program icons: the game's shows the warm hero's face on a sky tile, the editor's a
// map grid with a pencil. Drawn at 32 x 32 pixel-art resolution and enlarged by whole steps
// for the bigger sizes (16 uses a reduced copy), so every size keeps crisp pixels.
#include "context.h"

namespace assetgen {

namespace {

Canvas icon32(const Context& cx, bool editor) {
    Canvas c(32, 32);
    auto sky = cx.ramp(editor ? "night" : "sky");
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x) c.set(x, y, sky[size_t(2 + y * 6 / 32)]);
    if (!editor) {
        Canvas hero(32, 64);
        draw_hero(hero, cx, 0, 0, HeroPose{}, 0);
        outline(hero, Rect{0, 0, 32, 64}, cx.c("ink"));
        blit(hero, Rect{0, 0, 32, 28}, c, 0, 3);
    } else {
        for (int k = 4; k < 30; k += 6) {
            line(c, k, 3, k, 28, cx.c("grey14"));
            line(c, 3, k, 28, k, cx.c("grey14"));
        }
        fill_rect(c, 5, 17, 5, 5, cx.c("green2"));
        fill_rect(c, 11, 17, 5, 5, cx.c("brown2"));
        fill_rect(c, 11, 11, 5, 5, cx.c("gold2"));
        thick_line(c, 26, 5, 14, 20, 4, cx.c("gold2"));
        thick_line(c, 27, 6, 15, 21, 1, cx.c("gold3"));
        line(c, 13, 21, 11, 24, cx.c("ink"));
        fill_rect(c, 24, 3, 4, 3, cx.c("pink1"));
    }
    frame_rect(c, 0, 0, 32, 32, cx.c("ink"));
    return c;
}

}  // namespace

Canvas build_icon(const Context& cx, int size, bool editor) {
    Canvas base = icon32(cx, editor);
    Canvas out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.set(x, y, base.get(x * 32 / size, y * 32 / size));
    return out;
}

}  // namespace assetgen
