// The record of the picture being drawn, the one before it, and what each of the two display
// buffers is known to show.
#include "graphics/deferred_drawing.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "graphics/back_buffer_lock.h"
#include "graphics/colour_tables.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "graphics/text_layout.h"
#include "platform/display.h"

namespace {

// More steps than any screen of the game draws (the play screen draws a few hundred); a
// picture with more is carried out step by step as it comes and never reused.
constexpr int MAX_STEPS = 4096;
constexpr uint32_t MAX_TEXT_BYTES = 16384;  // text_start must reach to it

struct Picture {
    DrawCommand steps[MAX_STEPS];
    char text[MAX_TEXT_BYTES];
    int count = 0;
    uint32_t text_used = 0;
    bool complete = true;  // every write to the back buffer is among the steps
};

Picture pictures[2];
Picture* current = &pictures[0];
Picture* previous = &pictures[1];

int carried_out = 0;  // steps of the current picture already drawn
uint64_t generation_after_steps = 0;  // the back buffer's, right after those steps
bool same_so_far = true;  // the current steps equal the previous picture's first ones
bool picture_repeated = false;  // the last finished picture was the same as the one before
bool previous_usable = false;  // the previous picture is complete and paints every pixel
uint64_t previous_id = 0;

// What each buffer shows: the id of a picture (0: not known) and the buffer's generation
// when it was known to show it. A generation that has moved on means someone wrote since.
struct Shown {
    uint64_t id = 0;
    uint64_t generation = 0;
};
Shown back_shows;
Shown primary_shows;
uint64_t last_id = 0;

DrawingCounts counts;
bool reuse_allowed = true;

// Which pixels the picture's opaque steps paint, a bit per pixel, row by row.
constexpr int WORDS_PER_ROW = SCREEN_W / 64;
uint64_t painted[SCREEN_H][WORDS_PER_ROW];
bool painted_all = false;

platform::Surface* back() { return drawing_target(); }

bool usable(const platform::Surface* surface) { return surface != nullptr && !surface->is_lost() && !surface->is_locked(); }
platform::Surface* primary() { return platform::display_exists() ? platform::display_primary() : nullptr; }

bool shows(const Shown& shown, const platform::Surface* surface, uint64_t id)
{
    return surface != nullptr && !surface->is_lost() && id != 0 && shown.id == id && shown.generation == surface->generation();
}

uint64_t dst_generation()
{
    const platform::Surface* dst = back();
    return dst != nullptr ? dst->generation() : 0;
}

void clear_painted()
{
    std::memset(painted, 0, sizeof painted);
    painted_all = false;
}

void mark_painted(int x, int y, int w, int h)
{
    if (painted_all) return;
    for (int row = y; row < y + h && row < SCREEN_H; ++row) {
        for (int col = x; col < x + w && col < SCREEN_W;) {
            const int bit = col % 64;
            const int run = std::min(64 - bit, x + w - col);
            const uint64_t bits = run == 64 ? ~uint64_t{0} : ((uint64_t{1} << run) - 1) << bit;
            painted[row][col / 64] |= bits;
            col += run;
        }
    }
}

bool every_pixel_painted()
{
    if (painted_all) return true;
    for (const auto& row : painted)
        for (uint64_t word : row)
            if (word != ~uint64_t{0}) return false;
    return true;
}

// The per-pixel copies work on the back buffer's pixels through a lock, so that it counts as
// changed; the source is only read.
void copy_blended(platform::Surface& dst, const DrawCommand& c)
{
    if (!usable(c.source)) return;  // as a lock of the source would fail
    const platform::Surface& src = *c.source;
    platform::LockedPixels out;
    if (!platform::surface_lock(dst, out)) return;
    const int w = c.rect.right - c.rect.left;
    for (int r = 0; r < c.rect.bottom - c.rect.top; ++r) {
        const uint8_t* s = src.pixels() + (c.rect.top + r) * src.pitch() + c.rect.left;
        uint8_t* d = out.pixels + (c.y + r) * out.pitch + c.x;
        for (int i = 0; i < w; ++i) {
            if (c.key >= 0 && s[i] == c.key) continue;
            d[i] = blend_table[d[i]][s[i]];
        }
    }
    platform::surface_unlock(dst);
}

void copy_shifted(platform::Surface& dst, const DrawCommand& c)
{
    if (!usable(c.source)) return;
    const platform::Surface& src = *c.source;
    platform::LockedPixels out;
    if (!platform::surface_lock(dst, out)) return;
    for (int r = c.rect.top; r < c.rect.bottom; ++r) {
        const uint8_t* s = src.pixels() + r * src.pitch();
        uint8_t* d = out.pixels + (c.y + r - c.rect.top) * out.pitch + c.x;
        for (int i = c.rect.left; i < c.rect.right; ++i) {
            if (c.key >= 0 && s[i] == c.key) continue;
            d[i - c.rect.left] = static_cast<uint8_t>(s[i] + c.shift);
        }
    }
    platform::surface_unlock(dst);
}

void draw_text_box(platform::Surface& dst, const DrawCommand& c, std::string_view all, const platform::TextStyle& style)
{
    constexpr int MAX_LINES = 256;
    TextLine lines[MAX_LINES];
    const platform::Font& font = *c.font;
    const int count = layout_text_lines(font, all, c.rect.right - c.rect.left, lines, MAX_LINES);
    const int line_height = platform::font_metrics(font).height;
    for (int i = 0; i < count && i < MAX_LINES; ++i) {
        const int y = c.rect.top + i * line_height;
        if (y >= c.rect.bottom) break;
        const std::string_view line = all.substr(lines[i].start, lines[i].length);
        int x = c.rect.left;
        if (c.alignment != ALIGN_LEFT) {
            const int w = platform::text_width(font, line);
            x = c.alignment == ALIGN_RIGHT ? c.rect.right - w : c.rect.left + (c.rect.right - c.rect.left - w) / 2;
        }
        platform::text_draw(dst, font, x, y, line, style, &c.rect);
    }
}

void carry_out(platform::Surface& dst, const DrawCommand& c, std::string_view text)
{
    switch (c.kind) {
    case DrawKind::fill:
        if (platform::fill_rect(dst, nullptr, c.colour)) painted_all = true;
        break;
    case DrawKind::opaque:
        if (platform::blit_fast(dst, c.x, c.y, *c.source, c.rect, false))
            mark_painted(c.x, c.y, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top);
        break;
    case DrawKind::keyed: platform::blit_fast(dst, c.x, c.y, *c.source, c.rect, true); break;
    case DrawKind::stretched: {
        platform::Surface* work = surfaces[SURF_WORK];
        if (work != nullptr && platform::blit_stretch(*work, platform::Rect{0, 0, c.width, c.height}, *c.source, c.from))
            platform::blit_fast(dst, c.x, c.y, *work, c.rect, true);
        break;
    }
    case DrawKind::line: {
        platform::LockedPixels out;
        if (!platform::surface_lock(dst, out)) break;
        draw_line_into(out.pixels, out.pitch, c.x, c.y, c.width, c.height, c.colour);
        platform::surface_unlock(dst);
        break;
    }
    case DrawKind::blended: copy_blended(dst, c); break;
    case DrawKind::shifted: copy_shifted(dst, c); break;
    case DrawKind::text_line:
    case DrawKind::text_box: {
        const platform::TextStyle style{c.colour, c.background, c.opaque_text != 0};
        if (c.kind == DrawKind::text_line)
            platform::text_draw(dst, *c.font, c.x, c.y, text, style);
        else
            draw_text_box(dst, c, text, style);
        break;
    }
    }
}

void carry_out_waiting()
{
    platform::Surface* dst = back();
    if (carried_out == 0) {
        clear_painted();
    } else if (dst != nullptr && dst->generation() != generation_after_steps) {
        current->complete = false;  // written by someone else between the steps
    }
    for (; carried_out < current->count; ++carried_out)
        if (dst != nullptr) {
            const DrawCommand& step = current->steps[carried_out];
            carry_out(*dst, step, std::string_view(current->text + step.text_start, step.text_length));
        }
    generation_after_steps = dst_generation();
}

void start_picture()
{
    current->count = 0;
    current->text_used = 0;
    current->complete = true;
    carried_out = 0;
    same_so_far = true;
}

// Byte-wise equality a word at a time, without a library call: most steps of a pass are
// compared, and most are equal.
bool same_step(const DrawCommand& a, const DrawCommand& b)
{
    static_assert(sizeof(DrawCommand) % 8 == 0);
    uint64_t wa[sizeof(DrawCommand) / 8];
    uint64_t wb[sizeof(DrawCommand) / 8];
    std::memcpy(wa, &a, sizeof wa);
    std::memcpy(wb, &b, sizeof wb);
    uint64_t differ = 0;
    for (size_t i = 0; i < std::size(wa); ++i) differ |= wa[i] ^ wb[i];
    return differ == 0;
}

bool same_text(const DrawCommand& c)
{
    return c.text_start + c.text_length <= previous->text_used &&
           std::memcmp(current->text + c.text_start, previous->text + c.text_start, c.text_length) == 0;
}

void add(const DrawCommand& c, std::string_view text)
{
    ++counts.steps;
    const bool fits = current->count < MAX_STEPS && current->text_used + text.size() <= MAX_TEXT_BYTES;
    if (!fits) {
        // Too much to keep: drawn now, and this picture is never reused.
        carry_out_waiting();
        current->complete = false;
        if (platform::Surface* dst = back()) carry_out(*dst, c, text);
        generation_after_steps = dst_generation();
        return;
    }
    DrawCommand& step = current->steps[current->count];
    step = c;
    step.text_start = static_cast<uint16_t>(current->text_used);
    step.text_length = static_cast<uint16_t>(text.size());
    if (!text.empty()) std::memcpy(current->text + current->text_used, text.data(), text.size());
    current->text_used += step.text_length;
    same_so_far = same_so_far && current->count < previous->count && same_step(step, previous->steps[current->count]) &&
                  same_text(step);
    ++current->count;
    if (carried_out > 0) carry_out_waiting();  // the picture is being drawn as it comes
}

}  // namespace

DrawCommand copy_step(DrawKind kind, int x, int y, const platform::Rect& rect, const platform::Surface& source)
{
    DrawCommand step;
    step.kind = kind;
    step.x = x;
    step.y = y;
    step.rect = rect;
    step.source = &source;
    step.source_generation = source.generation();
    return step;
}

void drawing_add(const DrawCommand& command) { add(command, {}); }

void drawing_add_text(DrawCommand command, std::string_view text) { add(command, text); }

void drawing_flush()
{
    if (carried_out < current->count) carry_out_waiting();
}

void drawing_written_by_hand()
{
    drawing_flush();
    current->complete = false;
}

void drawing_finish_picture()
{
    platform::Surface* dst = back();
    // The same steps as a picture that painted every pixel paint the same picture again,
    // whatever the buffer held before.
    const bool same_steps = reuse_allowed && previous_usable && same_so_far && current->count == previous->count &&
                            current->text_used == previous->text_used;
    if (same_steps && current->complete && carried_out == 0 && shows(back_shows, dst, previous_id)) {
        ++counts.reused;
    } else {
        carry_out_waiting();  // also finds out whether someone wrote between early steps
        ++counts.drawn;
    }
    picture_repeated = previous_usable && same_so_far && current->count == previous->count &&
                       current->text_used == previous->text_used && current->complete;
    const bool repeat = same_steps && current->complete;
    uint64_t id = 0;
    if (repeat) {
        id = previous_id;
    } else {
        previous_usable = current->complete && every_pixel_painted();
        if (current->complete) id = ++last_id;
    }
    if (dst != nullptr) back_shows = Shown{id, dst->generation()};
    previous_id = id;
    // A primary written by someone else since it was last known no longer shows its picture;
    // said here, before a page flip would move the stale id over to the back buffer.
    if (!shows(primary_shows, primary(), primary_shows.id)) primary_shows = Shown{};
    std::swap(current, previous);
    start_picture();
}

bool drawing_primary_shows_back()
{
    const bool same = reuse_allowed && shows(back_shows, back(), back_shows.id) && shows(primary_shows, primary(), back_shows.id);
    if (same) ++counts.copies_spared;
    return same;
}

void drawing_copied_to_primary()
{
    if (platform::Surface* p = primary()) primary_shows = Shown{back_shows.id, p->generation()};
}

void drawing_flipped()
{
    platform::Surface* b = back();
    platform::Surface* p = primary();
    const uint64_t was_back = back_shows.id;
    back_shows = Shown{primary_shows.id, b ? b->generation() : 0};
    primary_shows = Shown{was_back, p ? p->generation() : 0};
}

void drawing_forget()
{
    drawing_flush();
    back_shows = primary_shows = Shown{};
    previous_usable = false;
    previous_id = 0;
    previous->count = 0;
    previous->text_used = 0;
}

DrawingCounts drawing_counts() { return counts; }

void drawing_allow_reuse(bool allow) { reuse_allowed = allow; }

bool drawing_picture_repeated() { return picture_repeated; }

bool drawing_possible() { return usable(drawing_target()); }

bool drawing_possible(const platform::Surface* source) { return usable(drawing_target()) && usable(source); }

platform::Surface* drawing_target() { return platform::display_exists() ? platform::display_back_buffer() : nullptr; }
