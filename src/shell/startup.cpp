// The start-up sequence, from the report file to the main loop's first pass.
#include "audio/music.h"
#include "audio/sound.h"
#include "core/report.h"
#include "graphics/colour_tables.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "input/joystick.h"
#include "input/key_state.h"
#include "platform/window.h"
#include "shell/game_main.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"

static void show_loading_notice()
{
    text_begin(24);
    text_colours(COLOUR_WHITE, COLOUR_BLACK, 1);
    text_box(0, 0, 320, 240, "NOW LOADING...", ALIGN_LEFT);
    text_end();
    // Not cleared, so that the notice stays up while the pictures and sounds load.
    present(0, 0);
}

bool game_startup()
{
    report_open();
    mark_all_keys_held();
    for (platform::Surface*& slot : surfaces) slot = nullptr;

    if (platform::window_create("Pipolaria", platform::screen_width(), platform::screen_height(), window_proc))
        hwnd_main = 1;

    if (hwnd_main == 0 || !init_display(hwnd_main, SCREEN_W, SCREEN_H)) {
        platform::message_box("Can't create DirectDraw Object", "error");
        if (hwnd_main != 0) platform::window_destroy();
        hwnd_main = 0;
        return false;
    }

    // None of these reports failure: each degrades on its own (no palette, no sound, ...).
    build_colour_tables("pal.bmp", "palfile.dat");
    text_font_alloc();
    platform::hide_cursor();
    show_loading_notice();
    load_fixed_bitmaps();
    sound_init();
    music_init();
    joystick_init();
    load_effects();

    main_loop_begin();
    return true;
}
