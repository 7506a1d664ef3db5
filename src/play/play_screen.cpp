// The play screen, back to front: background, map objects, the player, enemies, charge
// aura, shots, fragments, status display, stage title, pause overlay, frame rate.
#include "play/play_screen.h"

#include <cstdio>

#include "audio/sound.h"
#include "core/game_state.h"
#include "graphics/back_buffer_lock.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/effect_blits.h"
#include "graphics/text.h"
#include "platform/clock.h"
#include "play/clock_due.h"
#include "play/enemies.h"
#include "play/fragments.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

namespace {

constexpr int32_t BG_W = 320;
constexpr int32_t BG_H = 240;
constexpr int32_t BG_WRAP_LIMIT = 50;
constexpr uint32_t HURT_MS = 1000;
constexpr int32_t TITLE_SECONDS = 5;

bool drawing_on = true;

// Two rows of pictures tiled across the screen, moving at half the speed of the map.
void draw_background()
{
    int32_t b = -scroll_x / 2;
    for (int32_t i = 0; i < BG_WRAP_LIMIT && b < 0; ++i) b += BG_W;
    for (int32_t i = 0; i < BG_WRAP_LIMIT && b > BG_W; ++i) b -= BG_W;
    const int32_t rows[2][2] = {{SURF_BG_UPPER, 0}, {SURF_BG_LOWER, BG_H}};
    for (const auto& row : rows) {
        const int32_t slot = row[0];
        const int32_t y = row[1];
        draw_opaque(BG_W - b, y, slot, 0, 0, b, BG_H);
        draw_opaque(0, y, slot, b, 0, BG_W, BG_H);
        draw_opaque(SCREEN_W - b, y, slot, 0, 0, b, BG_H);
        draw_opaque(BG_W, y, slot, b, 0, BG_W, BG_H);
    }
}

void draw_map_objects()
{
    const MapObj* objs = map_objs[current_stage];
    for (int32_t slot = 0; slot < MAX_MAP_OBJS; ++slot) {
        const MapObj& o = objs[slot];
        if (o.kind == KIND_NONE) continue;
        const int32_t sx = o.x + scroll_x;
        const int32_t sy = o.y - scroll_y;
        if (sx <= -32 || sx >= SCREEN_W || sy <= -32 || sy >= SCREEN_H) continue;
        const ObjKind& k = obj_kinds[o.kind];
        draw_sprite(sx, sy, SURF_CHIP, k.src_x, k.src_y, k.src_x + 32, k.src_y + 32);
    }
}

// The hurt period is timed by the drawing, from the first drawing after the hit, and ends
// with the first one past its length while play runs. True while the character shows
// see-through, which it does for the whole period, the drawing that ends it included.
bool run_hurt_timer(PlayerRecord& p)
{
    const uint32_t t = platform::time_get_time();
    if (p.hurt_time == 0 && p.hurt == 1) p.hurt_time = t;
    if (p.hurt == 0) return false;
    if (t - p.hurt_time > HURT_MS && paused == 0 && player_dying == 0) {
        p.hurt = 0;
        p.hurt_time = 0;
    }
    return true;
}

// Only the character in play is drawn.
void draw_player()
{
    PlayerRecord& p = players[cur_player];
    const bool see_through = run_hurt_timer(p);
    const SpriteAnim& a = player_anims[p.anim];
    const int32_t left = a.src_x + 32 * p.frame;
    const int32_t top = a.src_y + 128 * cur_player + (p.facing == 1 ? 64 : 0);
    const int32_t sy = p.y - scroll_y;
    if (see_through)
        draw_blended(p.x, sy, SURF_CHR, left, top, left + 32, top + 64, 0);
    else
        draw_sprite(p.x, sy, SURF_CHR, left, top, left + 32, top + 64);
}

void draw_charge_aura()
{
    const PlayerRecord& p = players[cur_player];
    if (p.charge < 1) return;
    const SpriteAnim& a = player_anims[p.charge + 3];
    const int32_t left = a.src_x + 32 * p.aura_frame;
    draw_sprite(p.x, p.y - scroll_y, SURF_CHR, left, a.src_y, left + 32, a.src_y + 64);
}

// A shot's X is a screen X and is not scrolled.
void draw_shots()
{
    for (const Shot& s : shots) {
        if (s.active != 1) continue;
        const SpriteAnim& a = shot_anims[s.level];
        const int32_t left = a.src_x + s.frame * a.width;
        const int32_t top = a.src_y + (s.facing == 1 ? a.height : 0);
        draw_sprite(s.x, s.y - scroll_y, SURF_BEAM, left, top, left + a.width, top + a.height);
    }
}

void draw_gauges(const PlayerRecord& p)
{
    draw_opaque(5, 5, SURF_CHR, 256, 288, 288, 384);
    draw_sprite(440, 5, SURF_CHR, 256, 256, 287, 280);
    // One 10 x 1 line per point, stacked upward from Y 90.
    for (int32_t i = 0; i < p.hp; ++i) draw_opaque(8, 90 - i, SURF_CHR, 288, 289, 298, 290);
    for (int32_t i = 0; i < p.energy; ++i) draw_opaque(24, 90 - i, SURF_CHR, 288, 288, 298, 289);
    if (cur_player == 0)
        draw_sprite(580, 5, SURF_CHR, 288, 320, 320, 352);
    else
        draw_sprite(580, 5, SURF_CHR, 288, 352, 320, 384);
}

// A negative figure (the score can go below 0 while the goal tune plays on) shows as zeros
// rather than as a picture taken from beside the digit strip.
int32_t shown(int32_t value) { return value < 0 ? 0 : value; }

// The figures are kept in range where they are shown, and the score's extra life is given
// there too.
void settle_figures(PlayerRecord& p)
{
    if (p.lives > 99) p.lives = 99;
    if (stage_timer > 999) stage_timer = 999;
    if (stage_timer < 0) stage_timer = 0;
    // Each time the score passes the mark the character in play gains a life and the count
    // starts again from 0; this happens also while paused.
    if (score > EXTRA_LIFE_SCORE) {
        p.lives += 1;
        sound_play(snd_level_up, -1);
        score = 0;
    }
}

void draw_figures(const PlayerRecord& p)
{
    char time_text[16];
    char score_text[16];
    char lives_text[16];
    std::snprintf(time_text, sizeof time_text, "%.3d", shown(stage_timer));
    std::snprintf(score_text, sizeof score_text, "%.5d", shown(score));
    std::snprintf(lives_text, sizeof lives_text, "%.2d", shown(p.lives));
    for (int32_t i = 0; i < 5; ++i) {
        if (i < 2) {
            const int32_t d = lives_text[i] - '0';
            draw_sprite(612 + 8 * i, 5, SURF_CHR, 320 + 7 * d, 320, 327 + 7 * d, 352);
        }
        if (i < 3) {
            const int32_t d = time_text[i] - '0';
            draw_sprite(480 + 8 * i, 18, SURF_CHR, 288 + 7 * d, 256, 295 + 7 * d, 267);
        }
        const int32_t d = score_text[i] - '0';
        draw_sprite(480 + 8 * i, 5, SURF_CHR, 288 + 7 * d, 256, 295 + 7 * d, 267);
    }
}

// A white title with a blue fringe, for the stage's first five seconds.
void draw_stage_title()
{
    // The title greets a stage that begins. The goal's count-down brings the timer back below
    // TITLE_SECONDS, but the title is not shown again then: after the last stage it would
    // stand for the seconds before the ending as if the stage were starting once more.
    if (stage_timer >= TITLE_SECONDS || goal_reached != 0) return;
    const char* title = stages[current_stage].title;
    text_begin(20);
    text_colours(COLOUR_BLUE, COLOUR_BLACK, 1);
    text_box(0, 220, SCREEN_W, 260, title, ALIGN_CENTRE);
    text_colours(COLOUR_BLUE, COLOUR_BLACK, 1);
    text_box(2, 220, SCREEN_W, 260, title, ALIGN_CENTRE);
    text_colours(COLOUR_WHITE, COLOUR_BLACK, 1);
    text_box(1, 220, SCREEN_W, 260, title, ALIGN_CENTRE);
    text_end();
}

// Half of the picture goes dark: each line darkens one column down to row 240 and the next
// column from there on.
void draw_pause_overlay()
{
    if (paused != 1 || goal_reached != 0) return;
    for (int32_t i = 0; i < 320; ++i) draw_screen_line(2 * i, 0, 2 * i + 1, SCREEN_H, 0);
}

}  // namespace

uint32_t player_drawing_ms_until_due(uint32_t now)
{
    const PlayerRecord& p = players[cur_player];
    if (p.hurt == 0 || paused != 0 || player_dying != 0) return UINT32_MAX;
    if (p.hurt_time == 0) return 0;  // the next drawing starts the period
    return ms_until(p.hurt_time + HURT_MS + 1, now);
}

void set_play_drawing(bool on) { drawing_on = on; }
bool play_drawing() { return drawing_on; }

void draw_play_screen()
{
    PlayerRecord& p = players[cur_player];
    if (!drawing_on) {
        // The same changes to the game, in the same order, as the layers below make.
        run_hurt_timer(p);
        run_enemy_drawing_timers();
        settle_figures(p);
        return;
    }
    draw_background();
    draw_map_objects();
    draw_player();
    draw_enemies();
    draw_charge_aura();
    draw_shots();
    draw_fragments();
    draw_gauges(p);
    settle_figures(p);
    draw_figures(p);
    draw_stage_title();
    draw_pause_overlay();
    if (fps_counter_shown != 0) debug_print(0, 450, "FPS:%d", pictures_per_second);
    present(0, 0);
}
