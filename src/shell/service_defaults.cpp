// Stand-ins for the colour tables, sound and music, used when their modules are not linked
// in: the palette straight from the bitmap's colour table, and silence.
#include "graphics/display.h"
#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "shell/service_hooks.h"

__attribute__((weak)) int build_colour_tables(const char* bitmap_name, const char*)
{
    platform::Image image;
    if (!platform::bmp_load_file(platform::resolve_path(bitmap_name), image) || !image.indexed) return 0;
    for (int i = 0; i < 256; ++i)
        palette_entries[i] = i < static_cast<int>(image.table.size()) ? image.table[i] : platform::PaletteEntry{};
    platform::display_set_palette(0, 256, palette_entries);
    return 1;
}

__attribute__((weak)) int sound_init() { return 0; }
__attribute__((weak)) void load_effects() {}
__attribute__((weak)) void sound_shutdown() {}
__attribute__((weak)) int music_init() { return 1; }
__attribute__((weak)) void music_close() {}
__attribute__((weak)) void music_restart() {}
__attribute__((weak)) int music_on = 0;

__attribute__((weak)) int mci_send_string(const char*, char* reply, int reply_size)
{
    if (reply != nullptr && reply_size > 0) reply[0] = '\0';
    return 1;
}
