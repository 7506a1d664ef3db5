// The title picture with its four-item menu: start, continue, stage select, quit; F1 opens
// the options screen.
#include "audio/sound.h"
#include "core/game_state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "play/play_types.h"
#include "shell/frame_pacing.h"
#include "shell/main_window.h"
#include "shell/options_screen.h"
#include "shell/progress.h"
#include "shell/screen_controls.h"
#include "shell/screens.h"
#include "stage/stage_loader.h"
#include "stage/stage_setup.h"

namespace {

// The cursor's y on each menu item; the words themselves are part of the title picture.
constexpr int32_t ITEM_START_Y = 230;
constexpr int32_t ITEM_CONTINUE_Y = 250;
constexpr int32_t ITEM_STAGE_SELECT_Y = 270;
constexpr int32_t ITEM_QUIT_Y = 290;

constexpr int32_t STAGE_SELECT_CURSOR_X = 200;
constexpr int32_t STAGE_SELECT_CURSOR_Y = 100;

constexpr uint32_t WM_CLOSE_CODE = 16;

void move_cursor()
{
    if (down_pressed() && menu_cursor_y < ITEM_QUIT_Y) {
        menu_cursor_y += 20;
        sound_play(snd_boko, -1);
    }
    if (up_pressed() && menu_cursor_y > ITEM_START_Y) {
        menu_cursor_y -= 20;
        sound_play(snd_boko, -1);
    }
}

void choose_item_under_cursor()
{
    switch (menu_cursor_y) {
    case ITEM_START_Y:
        sound_play(snd_yaa, -1);
        game_state = STATE_PLAY;
        load_stage_file("def.dat");
        game_started = 1;
        progress_forget_offer();
        break;
    case ITEM_CONTINUE_Y:
        if (game_started == 1) {
            sound_play(snd_yaa, -1);
            setup_stage();
            game_state = STATE_PLAY;
        } else if (progress_offered()) {
            // A game kept from an earlier session goes on where it was.
            sound_play(snd_yaa, -1);
            progress_resume();
        } else {
            sound_play(snd_hurt, -1);
        }
        break;
    case ITEM_STAGE_SELECT_Y:
        menu_cursor_x = STAGE_SELECT_CURSOR_X;
        menu_cursor_y = STAGE_SELECT_CURSOR_Y;
        game_state = STATE_STAGE_SELECT;
        sound_play(snd_yaa, -1);
        break;
    case ITEM_QUIT_Y:
        sound_play(snd_bye, -1);
        quit_requested = 1;
        break;
    default:
        break;
    }
    // Back on the start item, unless the choice left the cursor on quit (the farewell is
    // playing) or on the first entry of the stage select.
    if (menu_cursor_y != ITEM_QUIT_Y && menu_cursor_y != STAGE_SELECT_CURSOR_Y) {
        menu_cursor_x = TITLE_CURSOR_X;
        menu_cursor_y = TITLE_CURSOR_Y;
    }
}

}  // namespace

void title_screen()
{
    if (!menu_frame_due(platform::time_get_time()))
        return;

    if (quit_requested == 0)
        move_cursor();
    // The window closes only once the farewell has been heard; without a sound device it
    // never plays, so the game closes on the next frame.
    if (quit_requested == 1 && !sound_is_playing(snd_bye))
        post_window_message(hwnd_main, WM_CLOSE_CODE, 0, 0);

    if (confirm_pressed()) {
        paused = 0;
        choose_item_under_cursor();
    }
    // F1 or the pad's Back opens the options; the menu stays as it is for the way back.
    if (options_key_pressed() && quit_requested == 0 && game_state == STATE_TITLE) options_screen_open();

    draw_opaque(160, 80, SURF_TITLE, 0, 0, 320, 320);
    draw_sprite(menu_cursor_x, menu_cursor_y, SURF_CHR, 448, 64, 480, 96);
    stamp_frame_time();
    present(1, 0);
}

bool title_screen_still()
{
    // Quitting, the window closes when the farewell ends, which no input announces.
    return quit_requested == 0 && controls_settled({MENU_DOWN, MENU_UP, menu_confirm(), MENU_OPTIONS});
}
