// The enemies' animation, and their drawing on every pass, which also runs the timers that
// work on real time: the return of a fallen enemy, the end of a flattened one, the hit flash.
#include <algorithm>

#include "audio/sound.h"
#include "core/random.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/effect_blits.h"
#include "platform/clock.h"
#include "play/clock_due.h"
#include "play/enemies.h"
#include "play/enemy_common.h"
#include "play/fragments.h"
#include "play/play_types.h"

namespace {

constexpr uint32_t DYING_MS = 1000;
constexpr uint32_t HIT_FLASH_MS = 100;
constexpr int32_t HIT_FLASH_SHIFT = 50;
constexpr int32_t FLATTENED_HEIGHT = 10;

// Stamps are compared by unsigned difference, so the clock may wrap.
uint32_t elapsed_since(int32_t stamp, uint32_t now) { return now - static_cast<uint32_t>(stamp); }

// A fallen enemy comes back at home once that lies well off screen, with the hit points,
// facing and animation it had. A flash it fell with ends here, its clock stamp too: a stale
// stamp would end the next flash, or the flattened second, on the first pass.
void return_if_home_off_screen(EnemyRecord& e)
{
    if (e.hp <= 0 || e.kind != KIND_NONE) return;
    const int32_t home_sx = e.home_x + scroll_x;
    if (home_sx >= -100 && home_sx <= 740) return;
    e.x = e.home_x;
    e.y = e.home_y;
    e.kind = e.home_kind;
    e.speed = e.home_speed;
    e.jump_phase = 0;
    e.on_ground = 1;
    e.hit_flash = 0;
    e.timer_ms = 0;
}

// A flattened enemy bursts a second after the stomp, however the game was paused meanwhile.
void finish_dying(EnemyRecord& e, const SpriteAnim& a, uint32_t now)
{
    if (e.timer_ms == 0) e.timer_ms = static_cast<int32_t>(now);
    if (elapsed_since(e.timer_ms, now) <= DYING_MS) return;
    const int32_t kind = e.kind;
    e.kind = KIND_NONE;
    e.dying = 0;
    e.timer_ms = 0;
    e.hp = 0;
    score += 60;
    sound_play(snd_explode, -1);
    const int32_t bottom = e.y + a.height - FLATTENED_HEIGHT;
    spawn_fragments(e.x, bottom, 2 + random_next() % 5);
    if (kind == ENEMY_SPIKED) spawn_fragments(e.x, bottom, 10);
}

bool on_screen(const EnemyRecord& e)
{
    const int32_t sx = e.x + scroll_x;
    const int32_t sy = e.y - scroll_y;
    return -32 < sx && sx < SCREEN_W && -32 < sy && sy < SCREEN_H;
}

// The hit flash's timer runs while the enemy is drawn: it starts with the first drawing after
// the hit and ends with the first one past its length. True while the enemy shows flashing.
bool run_hit_flash(EnemyRecord& e, uint32_t now)
{
    if (e.timer_ms == 0 && e.hit_flash == 1) e.timer_ms = static_cast<int32_t>(now);
    if (e.hit_flash == 0) return false;
    if (elapsed_since(e.timer_ms, now) > HIT_FLASH_MS) {
        e.hit_flash = 0;
        e.timer_ms = 0;
    }
    return true;
}

void draw_enemy(const EnemyRecord& e, const SpriteAnim& a, int32_t sx, int32_t sy, bool flashing)
{
    const int32_t left = a.src_x + e.frame * a.width;
    const int32_t top = a.src_y + (e.facing == 1 ? a.height : 0);
    const int32_t right = left + a.width;
    const int32_t bottom = top + a.height;
    if (e.dying == 1) {
        // Squeezed to 10 pixels high with its bottom where it was.
        draw_stretched(sx, sy + a.height - FLATTENED_HEIGHT, SURF_ENEMY, left, top, right, bottom, a.width,
                       FLATTENED_HEIGHT);
    } else if (flashing) {
        draw_shifted(sx, sy, SURF_ENEMY, left, top, right, bottom, COLOUR_KEY, HIT_FLASH_SHIFT);
    } else {
        draw_sprite(sx, sy, SURF_ENEMY, left, top, right, bottom);
    }
}

// The enemies' part of a pass: their timers, and their pictures when `draw` is set.
void enemy_pass(bool draw)
{
    EnemyRecord* all = stage_enemies();
    const uint32_t now = platform::time_get_time();
    const int32_t slots = draw ? MAX_ENEMIES : enemy_slots_live();
    for (int32_t i = 0; i < slots; ++i) {
        EnemyRecord& e = all[i];
        // Neither flattened, flashing nor fallen out: its timers have nothing to do.
        if (!draw && e.dying == 0 && e.hit_flash == 0 && !(e.kind == KIND_NONE && e.hp > 0)) continue;
        return_if_home_off_screen(e);
        const SpriteAnim& a = enemy_anim(e.kind);
        const int32_t sx = e.x + scroll_x;
        const int32_t sy = e.y - scroll_y;
        if (e.dying == 1) finish_dying(e, a, now);
        if (e.kind == KIND_NONE || !on_screen(e)) continue;
        const bool flashing = e.dying != 1 && run_hit_flash(e, now);
        if (draw) draw_enemy(e, a, sx, sy, flashing);
    }
}

}  // namespace

void animate_enemies()
{
    EnemyRecord* all = stage_enemies();
    for (int32_t i = 0; i < MAX_ENEMIES; ++i) {
        EnemyRecord& e = all[i];
        if (e.kind == KIND_NONE || e.dying != 0) continue;
        const SpriteAnim& a = enemy_anim(e.kind);
        e.tick += 1;
        if (e.tick >= a.frame_ticks) {
            e.frame += 1;
            if (e.frame > a.last_frame) e.frame = 0;
            e.tick = 0;
        }
    }
}

void draw_enemies() { enemy_pass(true); }

void run_enemy_drawing_timers() { enemy_pass(false); }

uint32_t enemy_drawing_ms_until_due(uint32_t now)
{
    const EnemyRecord* all = stage_enemies();
    uint32_t wait = UINT32_MAX;
    for (int32_t i = 0; i < MAX_ENEMIES; ++i) {
        const EnemyRecord& e = all[i];
        // As draw_enemies runs them: a flattened enemy's second wherever it is, a flash only
        // while the enemy is drawn (a flash off screen waits for it to come back).
        const bool flash_runs = e.hit_flash == 1 && e.kind != KIND_NONE && on_screen(e);
        if (e.dying != 1 && !flash_runs) continue;
        if (e.timer_ms == 0) return 0;  // the next drawing starts its timer
        const uint32_t length = e.dying == 1 ? DYING_MS : HIT_FLASH_MS;
        wait = std::min(wait, ms_until(static_cast<uint32_t>(e.timer_ms) + length + 1, now));
    }
    return wait;
}
