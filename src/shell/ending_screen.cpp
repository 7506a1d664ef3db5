// The congratulation picture with the stage file's ending text.
#include "audio/music.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "platform/clock.h"
#include "shell/frame_pacing.h"
#include "shell/screen_controls.h"
#include "shell/screens.h"
#include "stage/stage_types.h"

void ending_screen()
{
    // The last stage's explosions would otherwise ring on over the ending.
    if (sound_is_playing(snd_explode))
        sound_stop(snd_explode, -1);

    if (confirm_pressed()) {
        game_state = STATE_TITLE;
        music_play("bgm\\pp01.mid");
    }

    if (screen_frame_due(platform::time_get_time())) {
        draw_sprite(160, 80, SURF_CONG, 0, 0, 320, 320);
        // White text between two blue passes one pixel to each side: a blue fringe.
        text_begin(20);
        text_colours(COLOUR_BLUE, COLOUR_BLACK, 1);
        text_box(0, 80, 640, 260, ending_text, ALIGN_CENTRE);
        text_colours(COLOUR_BLUE, COLOUR_BLACK, 1);
        text_box(2, 80, 640, 260, ending_text, ALIGN_CENTRE);
        text_colours(COLOUR_WHITE, COLOUR_BLACK, 1);
        text_box(1, 80, 640, 260, ending_text, ALIGN_CENTRE);
        text_end();
        stamp_frame_time();
        present(1, 0);
    }
}
