// TEMPORARY weak stand-ins for the services declared in pending_services.h; the real
// modules replace them at link time. Deleted once they are on main.
#include "play/pending_services.h"

__attribute__((weak)) void draw_sprite(int, int, int, int, int, int, int) {}
__attribute__((weak)) void draw_opaque(int, int, int, int, int, int, int) {}
__attribute__((weak)) int lock_back_buffer() { return 0; }
__attribute__((weak)) void unlock_back_buffer() {}
__attribute__((weak)) int draw_line(int, int, int, int, int) { return 0; }
__attribute__((weak)) void present(int, int) {}
__attribute__((weak)) int load_bitmap(int, const char*, int, int) { return 0; }
__attribute__((weak)) void text_begin(int) {}
__attribute__((weak)) void text_end() {}
__attribute__((weak)) void text_colours(Colour, Colour, int) {}
__attribute__((weak)) void text_box(int, int, int, int, const char*, int) {}
__attribute__((weak)) void debug_print(int, int, const char*, ...) {}
__attribute__((weak)) int draw_blended(int x, int y, int slot, int left, int top, int right,
                                       int bottom, int) {
  draw_sprite(x, y, slot, left, top, right, bottom);
  return 1;
}

__attribute__((weak)) int key_state(int, int) { return 0; }
__attribute__((weak)) int dir_held(int) { return 0; }
__attribute__((weak)) int binding_state(int) { return 0; }

__attribute__((weak)) int32_t game_state = 0;
__attribute__((weak)) uint32_t last_frame_time = 0;
__attribute__((weak)) int32_t fps_count = 0;
__attribute__((weak)) int32_t game_started = 0;

__attribute__((weak)) int32_t snd_jump = 0;
__attribute__((weak)) int32_t snd_st[5] = {};
__attribute__((weak)) int32_t snd_coin = 0;
__attribute__((weak)) int32_t snd_level_up = 0;
__attribute__((weak)) int32_t snd_miss = 0;
__attribute__((weak)) int32_t snd_pause = 0;
__attribute__((weak)) int32_t snd_explode = 0;
__attribute__((weak)) int32_t snd_kin = 0;
__attribute__((weak)) int32_t snd_goal = 0;
__attribute__((weak)) int32_t snd_pi = 0;
__attribute__((weak)) int32_t snd_gon = 0;
__attribute__((weak)) int32_t snd_bonus = 0;
__attribute__((weak)) int32_t snd_jumper = 0;
__attribute__((weak)) int32_t snd_left = 0;
__attribute__((weak)) int32_t snd_kusai = 0;
__attribute__((weak)) int32_t snd_hurt = 0;
__attribute__((weak)) int32_t snd_yaa = 0;
__attribute__((weak)) int32_t snd_boko = 0;
__attribute__((weak)) int32_t snd_bye = 0;
__attribute__((weak)) int32_t snd_over = 0;
__attribute__((weak)) void sound_play(int32_t, int) {}
__attribute__((weak)) int sound_is_playing(int32_t) { return 0; }
__attribute__((weak)) void sound_stop(int32_t, int) {}
__attribute__((weak)) void music_play(const char*) {}
__attribute__((weak)) void music_toggle_pause() {}
__attribute__((weak)) void music_stop() {}
