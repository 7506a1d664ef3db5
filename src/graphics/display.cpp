// The display and its slots, with the video-memory report lines written along the way.
#include "graphics/display.h"

#include <cstring>
#include <vector>

#include "core/report.h"
#include "graphics/deferred_drawing.h"
#include "platform/display.h"

platform::PaletteEntry palette_entries[256];
platform::Surface* surfaces[SURFACE_SLOTS];
int32_t page_flip_mode = 0;

// The report's lines, in code page 932.
// "総VRAM容量   %9.2lf KB\n"
static const char REPORT_TOTAL[] = "\x91\x8DVRAM\x97"
                                   "e\x97\xCA   %9.2lf KB\n";
// "VRAM空き容量 %9.2lf KB プライマリサーフェス\n"
static const char REPORT_PRIMARY[] =
    "VRAM\x8B\xF3\x82\xAB\x97"
    "e\x97\xCA %9.2lf KB \x83v\x83\x89\x83"
    "C\x83}\x83\x8A\x83T\x81[\x83t\x83"
    "F\x83X\n";
// "VRAM空き容量 %9.2lf KB バックサーフェス\n"
static const char REPORT_BACK[] =
    "VRAM\x8B\xF3\x82\xAB\x97"
    "e\x97\xCA %9.2lf KB \x83o\x83"
    "b\x83N\x83T\x81[\x83t\x83"
    "F\x83X\n";
// "VRAM空き容量 %9.2lf KB バッファスプライトサーフェス\n"
static const char REPORT_WORK[] = "VRAM\x8B\xF3\x82\xAB\x97"
                                  "e\x97\xCA %9.2lf KB \x83o\x83"
                                  "b\x83t\x83@\x83X\x83v\x83\x89\x83"
                                  "C\x83g\x83T\x81[\x83t\x83"
                                  "F\x83X\n";
// "VRAM空き容量   %9.2lf KB スプライト番号 %2d\n"
static const char REPORT_SLOT[] =
    "VRAM\x8B\xF3\x82\xAB\x97"
    "e\x97\xCA   %9.2lf KB \x83X\x83v\x83\x89\x83"
    "C\x83g\x94\xD4\x8D\x86 %2d\n";
// "VRAM空き容量   %9.2lf KB スプライト解放\n"
static const char REPORT_SLOT_RELEASED[] =
    "VRAM\x8B\xF3\x82\xAB\x97"
    "e\x97\xCA   %9.2lf KB \x83X\x83v\x83\x89\x83"
    "C\x83g\x89\xF0\x95\xFA\n";
// "全解放後VRAM空き容量   %9.2lf KB\n"
static const char REPORT_ALL_RELEASED[] = "\x91S\x89\xF0\x95\xFA\x8C\xE3VRAM\x8B\xF3\x82\xAB\x97"
                                          "e\x97\xCA   %9.2lf KB\n";

static double total_vram_kb()
{
    return static_cast<double>(platform::display_video_memory().total) / 1024.0;
}

static double free_vram_kb()
{
    return static_cast<double>(platform::display_video_memory().free) / 1024.0;
}

platform::Surface* back_buffer()
{
    // Whoever asks for the pixels gets them with every step drawn so far.
    drawing_flush();
    return drawing_target();
}

int init_display(WindowHandle, int width, int height)
{
    drawing_forget();
    if (!platform::display_create()) return 0;
    platform::display_set_mode(width, height, 8);
    report_printf(REPORT_TOTAL, total_vram_kb());
    platform::display_create_primary();
    report_printf(REPORT_PRIMARY, free_vram_kb());
    report_printf(REPORT_BACK, free_vram_kb());
    // Still all black here: the colour tables load the real colours right after.
    platform::display_create_palette(palette_entries);

    platform::Surface* work = platform::display_create_surface(width, height);
    if (work != nullptr) work->set_colour_key(COLOUR_KEY, COLOUR_KEY);
    surfaces[SURF_WORK] = work;
    report_printf(REPORT_WORK, free_vram_kb());
    return 1;
}

void create_surface(int slot, int width, int height)
{
    if (slot < 0 || slot >= SURFACE_SLOTS) return;
    drawing_forget();  // steps waiting may still read the picture about to go
    if (surfaces[slot] != nullptr) {
        platform::display_release_surface(surfaces[slot]);
        surfaces[slot] = nullptr;
    }
    platform::Surface* surface = platform::display_create_surface(width, height);
    if (surface != nullptr) surface->set_colour_key(COLOUR_KEY, COLOUR_KEY);
    surfaces[slot] = surface;
    report_printf(REPORT_SLOT, free_vram_kb(), slot);
}

void release_display()
{
    drawing_forget();
    for (int slot = 0; slot < SURFACE_SLOTS; ++slot) {
        if (surfaces[slot] == nullptr) continue;
        platform::display_release_surface(surfaces[slot]);
        surfaces[slot] = nullptr;
        report_printf(REPORT_SLOT_RELEASED, free_vram_kb());
    }
    platform::display_release_palette();
    platform::display_release_primary();
    report_printf(REPORT_ALL_RELEASED, free_vram_kb());
    platform::display_release();
}

uint32_t new_pictures_presented = 0;

namespace {

// The last picture counted as new, pixel for pixel with its palette. A picture whose drawing
// steps were not the same as the one before may still look the same (the steps name surfaces
// by the generation they are at, which a restore of lost surfaces moves on, as the switch back
// to the game does on one backend and not on another): only what shows counts.
std::vector<uint8_t> counted_pixels;
platform::PaletteEntry counted_palette[256];

bool looks_new(const platform::Surface& picture)
{
    const auto size = static_cast<size_t>(picture.pitch()) * static_cast<size_t>(picture.height());
    const bool same = counted_pixels.size() == size && std::memcmp(counted_pixels.data(), picture.pixels(), size) == 0 &&
                      std::memcmp(counted_palette, palette_entries, sizeof counted_palette) == 0;
    if (same) return false;
    counted_pixels.assign(picture.pixels(), picture.pixels() + size);
    std::memcpy(counted_palette, palette_entries, sizeof counted_palette);
    return true;
}

void present_picture(int clear, int colour, bool counted)
{
    platform::Surface* back = drawing_target();
    platform::Surface* primary = platform::display_exists() ? platform::display_primary() : nullptr;
    if (back == nullptr || primary == nullptr) {
        drawing_flush();
        return;
    }
    drawing_finish_picture();
    if (counted && !drawing_picture_repeated() && looks_new(*back)) ++new_pictures_presented;
    if (page_flip_mode) {
        if (platform::display_flip()) drawing_flipped();
    } else {
        // A primary that already shows this very picture is not copied onto again.
        if (!drawing_primary_shows_back() &&
            platform::blit_fast(*primary, 0, 0, *back, platform::Rect{0, 0, SCREEN_W, SCREEN_H}, false))
            drawing_copied_to_primary();
        platform::display_show_primary();
    }
    if (clear == 1) {
        // The fill begins the next picture.
        DrawCommand fill;
        fill.kind = DrawKind::fill;
        fill.colour = static_cast<uint8_t>(colour);
        drawing_add(fill);
    }
}

}  // namespace

void present(int clear, int colour) { present_picture(clear, colour, true); }

void present_uncounted(int clear, int colour) { present_picture(clear, colour, false); }

void restore_surfaces()
{
    // The steps waiting were asked for before the switch, onto the surfaces as they were. Drawn
    // then, they would have been lost with the surfaces; carried out now, while the surfaces
    // are still lost, they draw nothing, and none of them comes back onto the cleared screen.
    drawing_flush();
    for (platform::Surface* surface : surfaces)
        if (surface != nullptr && surface->is_lost()) surface->restore();
    if (platform::display_primary_is_lost()) platform::display_restore_primary();
    present(1, 0);
}
