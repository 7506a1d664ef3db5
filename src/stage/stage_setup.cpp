// Stage set-up and stage change. Starting a stage restores its map objects and enemies from
// the home fields the loader stored, so every restart shows the map as the file gave it.
#include "stage/stage_setup.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "core/menu_state.h"
#include "core/random.h"
#include "graphics/display.h"
#include "platform/paths.h"
#include "play/enemies.h"
#include "play/fragments.h"
#include "play/play_types.h"
#include "play/shots.h"
#include "stage/stage_types.h"

namespace {

constexpr int PATH_SIZE = 256;  // a folder prefix of 4 and a name of at most 251
constexpr int BG_W = 320;
constexpr int BG_H = 240;

// The stage being played. Every frame indexes the tables with current_stage, so a value
// outside them (which the loader never leaves) is taken as the first stage here.
int stage_index()
{
    if (current_stage < 0 || current_stage >= MAX_STAGES) current_stage = 0;
    return current_stage;
}

void restore_map_objects(int s)
{
    // Every object of the file goes home, also one the play removed or moved; objects built
    // in empty slots vanish, since those slots have no home kind.
    stage_bottom_y = NO_STAGE_BOTTOM;
    for (MapObj& o : map_objs[s]) {
        if (o.home_kind != KIND_NONE) {
            o.x = o.home_x;
            o.y = o.home_y;
            if (o.y > stage_bottom_y) stage_bottom_y = o.y;
        }
        o.kind = o.home_kind;
        o.state = 0;
    }
}

void restore_enemies(int s)
{
    for (EnemyRecord& e : enemies[s]) {
        e.x = e.home_x;
        e.y = e.home_y;
        e.frame = 0;
        e.tick = 0;
        e.hp = e.home_hp;
        e.kind = e.home_kind;
        e.speed = e.home_speed;
        e.facing = random_next() % 2;
        e.on_ground = 1;
        e.hit_flash = 0;
        e.dying = 0;
        // The dying and hit-flash timers start again from nothing; a stamp left by the last
        // attempt would end the first flash of this one at once.
        e.timer_ms = 0;
        e.jump_phase = 0;
    }
}

void load_background(int slot, const char* name)
{
    // A name that leaves bmp\ loads nothing, as a missing picture does.
    if (!platform::name_stays_inside(name)) {
        load_bitmap(slot, nullptr, BG_W, BG_H);
        return;
    }
    char path[PATH_SIZE];
    std::snprintf(path, sizeof path, "bmp\\%s", name);
    load_bitmap(slot, path, BG_W, BG_H);
}

// A song name that leaves bgm\ is refused when the song is opened (see mci_open), so that the
// commands still go out as for a missing song.
void start_music(const char* name)
{
    char path[PATH_SIZE];
    std::snprintf(path, sizeof path, "bgm\\%s", name);
    music_play(path);
}

void show_ending()
{
    game_state = STATE_ENDING;
    game_started = 0;  // the title no longer offers to continue
    sound_stop(snd_explode, -1);
}

}  // namespace

void reset_player_records()
{
    for (PlayerRecord& p : players) {
        p.x = PLAYER_SCREEN_X;
        p.hp = PLAYER_MAX_HP;
        p.energy = PLAYER_MAX_ENERGY;
        p.anim = 0;
        p.action = ACTION_STAND;
        p.frame = 0;
        p.tick = 0;
        p.charge = 0;
        p.hurt = 0;
        p.hurt_time = 0;
        p.jump_phase = 0;
        p.jump_power = 10;
        p.speed = 1;
        p.on_ground = 1;
        p.facing = 1;
        p.can_charge = 1;
    }
}

void setup_stage()
{
    const int s = stage_index();
    const StageRecord& stage = stages[s];

    restore_map_objects(s);
    restore_enemies(s);
    clear_shots();
    reset_player_records();
    stage_timer = 0;
    // A stage starts with no miss and no goal running. Both sequences clear their flag before
    // they set up the next stage, but one that began in the very pass that left play (Escape,
    // the game over, the ending) never ends: a leftover miss would hold every later game
    // still, a leftover goal would pay and skip the next game's first stage.
    player_dying = 0;
    goal_reached = 0;

    load_background(SURF_BG_UPPER, stage.bg_upper);
    load_background(SURF_BG_LOWER, stage.bg_lower);

    scroll_x = stage.start_scroll_x;
    players[cur_player >= 0 && cur_player < PLAYER_COUNT ? cur_player : 0].y = stage.start_y + 32;

    start_music(stage.music);

    // Settles the stage before its first frame: enemies already fallen out or without hit
    // points go now. Their explosions are not shown.
    update_enemies();
    clear_fragments();
    sound_stop(snd_explode, -1);
}

void (*stage_change_observer)(int ended) = nullptr;

void next_stage()
{
    // A file of 20 stages needs no "end" line: after its last stage the ending shows as well,
    // and current_stage stays on that last stage so it never points outside the tables.
    if (current_stage + 1 >= MAX_STAGES) {
        current_stage = MAX_STAGES - 1;
        show_ending();
        if (stage_change_observer) stage_change_observer(1);
        return;
    }
    current_stage += 1;
    if (std::strcmp(stages[current_stage].title, "end") == 0) {
        show_ending();
        if (stage_change_observer) stage_change_observer(1);
        return;
    }
    setup_stage();
    if (stage_change_observer) stage_change_observer(0);
}
