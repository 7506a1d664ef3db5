// The list of stage files named in "stagelist.dat", one of which is picked and played.
#include "audio/sound.h"
#include "core/game_state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "platform/clock.h"
#include "shell/frame_pacing.h"
#include "shell/progress.h"
#include "shell/screen_controls.h"
#include "shell/screens.h"
#include "stage/stage_loader.h"
#include "stage/stage_types.h"

namespace {

// The cursor for entry i stands at y = 100 + 10 i, beside line i of the list.
constexpr int32_t FIRST_ENTRY_Y = 100;
constexpr int32_t LAST_ENTRY_Y = FIRST_ENTRY_Y + 10 * (MAX_STAGE_NAMES - 1);
constexpr int32_t ENTRY_STEP = 10;

// The list text is rebuilt every frame into a buffer of this size.
constexpr size_t LIST_TEXT_SIZE = 256;

int entry_under_cursor()
{
    int entry = (menu_cursor_y - FIRST_ENTRY_Y) / ENTRY_STEP;
    if (entry < 0)
        entry = 0;
    if (entry > MAX_STAGE_NAMES - 1)
        entry = MAX_STAGE_NAMES - 1;
    return entry;
}

}  // namespace

void stage_select_screen()
{
    if (!menu_frame_due(platform::time_get_time()))
        return;

    if (escape_pressed()) {
        menu_cursor_x = TITLE_CURSOR_X;
        menu_cursor_y = TITLE_CURSOR_Y;
        game_state = STATE_TITLE;
    }
    if (down_pressed() && menu_cursor_y < LAST_ENTRY_Y) {
        menu_cursor_y += ENTRY_STEP;
        sound_play(snd_boko, -1);
    }
    if (up_pressed() && menu_cursor_y > FIRST_ENTRY_Y) {
        menu_cursor_y -= ENTRY_STEP;
        sound_play(snd_boko, -1);
    }

    if (confirm_pressed()) {
        // Confirm wins over an Escape on the same pass. Nothing is drawn on this pass; the
        // play loop draws on the next.
        sound_play(snd_yaa, -1);
        load_stage_file(stage_names[entry_under_cursor()]);
        progress_forget_offer();
        current_stage = 0;
        score = 0;
        stage_timer = 0;
        game_state = STATE_PLAY;
        menu_cursor_x = TITLE_CURSOR_X;
        menu_cursor_y = TITLE_CURSOR_Y;
        return;
    }

    char list_text[LIST_TEXT_SIZE];
    build_stage_list_text(list_text, sizeof list_text);
    text_begin(10);
    text_colours(COLOUR_BLUE, COLOUR_WHITE, 1);
    text_box(240, 115, 640, 380, list_text, ALIGN_LEFT);
    text_end();

    draw_sprite(menu_cursor_x, menu_cursor_y, SURF_CHR, 448, 64, 480, 96);
    stamp_frame_time();
    present(1, 0);
}

bool stage_select_screen_still() { return controls_settled({MENU_ESCAPE, MENU_DOWN, MENU_UP, menu_confirm()}); }
