#include "stage/stage_setup.h"

#include "play/play_types.h"
#include "stage/stage_types.h"

int32_t random_next();  // the game's shared generator, kept by the shell

void reset_player_records() {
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

void setup_stage() {
    int s = current_stage >= 0 && current_stage < MAX_STAGES ? current_stage : 0;

    // Every object the file placed goes home; objects built in empty slots vanish.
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
        e.jump_phase = 0;
    }

    reset_player_records();
    stage_timer = 0;
    scroll_x = stages[s].start_scroll_x;
    players[cur_player >= 0 && cur_player < PLAYER_COUNT ? cur_player : 0].y =
        stages[s].start_y + 32;
}
