// The game-over picture, left with the confirm key.
#include "audio/music.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "shell/game_state.h"
#include "shell/screen_controls.h"
#include "shell/state_dispatch.h"

void game_over_screen()
{
    if (confirm_pressed()) {
        game_state = STATE_TITLE;
        music_play("bgm\\pp01.mid");
    }

    if (static_cast<double>(platform::time_get_time() - last_frame_time) > FRAME_PERIOD_MS) {
        draw_opaque(160, 80, SURF_OVER, 0, 0, 320, 320);
        last_frame_time = platform::time_get_time();
        present(1, 0);
    }
}
