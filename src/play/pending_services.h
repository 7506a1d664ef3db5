// TEMPORARY: the services of the shell, graphics, input, audio and screen code that play
// calls, declared exactly as their modules declare them, until their headers are on main.
// pending_services.cpp gives weak stand-ins. Both go once the real modules land.
#pragma once

#include <cstdint>

#include "platform/clock.h"

// graphics
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
enum SurfaceSlot : int32_t {
    SURF_CHR = 0, SURF_BEAM = 1, SURF_CHIP = 2, SURF_BG_UPPER = 3, SURF_BG_LOWER = 4,
    SURF_EXPLODE = 5, SURF_ENEMY = 6,
};
void draw_sprite(int x, int y, int slot, int left, int top, int right, int bottom);
void draw_opaque(int x, int y, int slot, int left, int top, int right, int bottom);
int lock_back_buffer();
void unlock_back_buffer();
int draw_line(int x0, int y0, int x1, int y1, int colour);
void present(int clear, int colour);
int load_bitmap(int slot, const char* file, int width, int height);
using Colour = uint32_t;
constexpr Colour rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}
constexpr Colour COLOUR_WHITE = rgb(255, 255, 255);
constexpr Colour COLOUR_BLACK = rgb(0, 0, 0);
constexpr Colour COLOUR_BLUE = rgb(0, 0, 255);
constexpr int ALIGN_CENTRE = 24;
void text_begin(int height);
void text_end();
void text_colours(Colour text, Colour background, int transparent);
void text_box(int left, int top, int right, int bottom, const char* text, int alignment);
void debug_print(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// effect blits
int draw_blended(int x, int y, int slot, int left, int top, int right, int bottom, int key);

// input
constexpr int JOY_NONE = -1;
constexpr int DIR_RIGHT = 20;
constexpr int DIR_LEFT = 21;
int key_state(int key, int joy_code);
int dir_held(int direction);
enum Binding : int32_t { BIND_X = 0, BIND_C = 1, BIND_Z = 2, BIND_A = 3 };
int binding_state(int binding);

// shell
enum GameState : int32_t {
    STATE_INIT = 0, STATE_TITLE = 1, STATE_STAGE_SELECT = 2, STATE_PLAY = 3, STATE_ENDING = 4,
    STATE_GAME_OVER = 5,
};
extern int32_t game_state;
extern uint32_t last_frame_time;
constexpr double FRAME_PERIOD_MS = 16.67;
extern int32_t fps_count;
int32_t random_next();


// screens
extern int32_t game_started;

// audio
extern int32_t snd_jump;
extern int32_t snd_st[5];
extern int32_t snd_coin;
extern int32_t snd_level_up;
extern int32_t snd_miss;
extern int32_t snd_pause;
extern int32_t snd_explode;
extern int32_t snd_kin;
extern int32_t snd_goal;
extern int32_t snd_pi;
extern int32_t snd_gon;
extern int32_t snd_bonus;
extern int32_t snd_jumper;
extern int32_t snd_left;
extern int32_t snd_kusai;
extern int32_t snd_hurt;
extern int32_t snd_yaa;
extern int32_t snd_boko;
extern int32_t snd_bye;
extern int32_t snd_over;
void sound_play(int32_t handle, int copy);
int sound_is_playing(int32_t handle);
void sound_stop(int32_t handle, int copy);
void music_play(const char* file_name);
void music_toggle_pause();
void music_stop();
