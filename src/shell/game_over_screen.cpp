// The game-over picture, left with the confirm key.
#include "audio/music.h"
#include "core/game_state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "shell/frame_pacing.h"
#include "shell/screen_controls.h"
#include "shell/screens.h"

void game_over_screen()
{
    if (confirm_pressed()) {
        game_state = STATE_TITLE;
        music_play("bgm\\pp01.mid");
    }

    if (screen_frame_due(platform::time_get_time())) {
        draw_opaque(160, 80, SURF_OVER, 0, 0, 320, 320);
        stamp_frame_time();
        present(1, 0);
    }
}
