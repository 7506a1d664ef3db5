// Records, codes and globals of play: the two player characters, the shot pool, the
// explosion fragments, the map-object kinds with their groups and the contact codes.
#pragma once

#include <cstdint>

// ---- the player ------------------------------------------------------------------------

// World positions that the stage's gravity moves are kept within +-POSITION_LIMIT: a character
// or an enemy floating away for hours under a negative gravity stops there, and the difference
// of two positions, or a position plus a picture's size, still fits in 32 bits.
constexpr int32_t POSITION_LIMIT = 1 << 29;

inline int32_t moved_position(int32_t position, int32_t delta)
{
    const int64_t moved = int64_t{position} + delta;
    if (moved > POSITION_LIMIT) return POSITION_LIMIT;
    if (moved < -POSITION_LIMIT) return -POSITION_LIMIT;
    return static_cast<int32_t>(moved);
}

constexpr int32_t PLAYER_SCREEN_X = 288;  // the character is always drawn at this screen X
constexpr int32_t PLAYER_MAX_HP = 83;  // hit points and shot energy at stage set-up
constexpr int32_t PLAYER_MAX_ENERGY = 83;
constexpr int32_t PLAYER_COUNT = 2;

// What the body is doing; the rest state each frame starts from is ACTION_STAND.
constexpr int32_t ACTION_STAND = 0;
constexpr int32_t ACTION_WALK = 1;
constexpr int32_t ACTION_RUN = 2;
constexpr int32_t ACTION_JUMP = 3;
constexpr int32_t ACTION_SHOOT = 4;

// One character: 24 32-bit fields, in this order. Only `hurt_time` is unsigned (a
// millisecond stamp).
struct PlayerRecord {
    int32_t x;  // screen X of the sprite's left edge (PLAYER_SCREEN_X)
    int32_t y;  // world Y of the sprite's top edge; the body is 32 x 64
    int32_t stomp_level;  // a stomp takes 2 * stomp_level + 2 hit points from an enemy
    int32_t hp;  // 0 or less is a miss
    int32_t energy;  // shot energy
    int32_t lives;  // 0..99
    int32_t anim;  // row of player_anims for the body: 0 stand, 1 walk, 2 run, 3 shoot
    int32_t action;  // ACTION_*
    int32_t facing;  // 0 left, 1 right
    int32_t on_ground;  // the contact pass found solid ground under the feet this frame
    int32_t can_charge;  // holding the fire key may raise `charge`
    int32_t wall_right;  // a solid object touches the right side this frame
    int32_t wall_left;  // a solid object touches the left side this frame
    int32_t hurt;  // 1 for the 1000 ms after an enemy hit
    uint32_t hurt_time;  // stamp when the hurt period began; 0 until the drawing starts it
    int32_t frame;  // body animation frame
    int32_t tick;  // logic frames the body frame has been shown
    int32_t jump_phase;  // 0 when no jump arc runs, else the arc counter
    int32_t jump_power;  // height factor of the arc: 10 at rest, up to 12 held, 18 sprung
    int32_t charge;  // charge level 0..4
    int32_t charge_count;  // counter towards the next charge level
    int32_t aura_tick;  // charge aura animation
    int32_t aura_frame;
    int32_t speed;  // pixels scrolled per logic frame while walking: 1, or 3 dashing
};

// Defined with the player code (play/player.cpp), like cur_player, goal_reached and
// player_dying; the shots in play/shots.cpp, the fragments in play/fragments.cpp and the
// play loop's clocks and flags in play/play_loop.cpp.
extern PlayerRecord players[PLAYER_COUNT];
extern int32_t cur_player;  // the character in play, 0 or 1
extern int32_t goal_reached;  // 1 while the goal count-down runs
extern int32_t player_dying;  // 1 while the miss sequence runs

// ---- shots -----------------------------------------------------------------------------

constexpr int32_t MAX_SHOTS = 100;

struct Shot {
    int32_t x;  // screen X of the left edge (not scrolled with the map)
    int32_t y;  // world Y of the top edge
    int32_t damage;  // 4 * level + 1
    int32_t level;  // 0, 1, 2 or 4: row of shot_anims and entry of snd_st
    int32_t speed;  // pixels per movement step: 2 * level + 3
    int32_t frame;
    int32_t tick;
    int32_t active;  // 1 while flying
    int32_t facing;  // 1 flies right, 0 flies left
};

extern Shot shots[MAX_SHOTS];

// ---- explosion fragments ---------------------------------------------------------------

constexpr int32_t MAX_FRAGMENTS = 100;

struct Fragment {
    int32_t x;  // world position of the 32 x 32 picture
    int32_t y;
    int32_t frame;  // picture 0..8 of the explosion strip
    int32_t tick;  // logic frames the picture has been shown
    int32_t active;
};

extern Fragment fragments[MAX_FRAGMENTS];

// ---- map-object kinds (the stage file's letters A..Z) ----------------------------------

constexpr int32_t OBJ_BLOCK = 0;  // A
constexpr int32_t OBJ_BLOCK2 = 1;  // B
constexpr int32_t OBJ_DEADLY = 2;  // C
constexpr int32_t OBJ_BREAKABLE = 3;  // D
constexpr int32_t OBJ_GOAL = 4;  // E
constexpr int32_t OBJ_BONUS = 5;  // F
constexpr int32_t OBJ_COIN_BLOCK = 6;  // G
constexpr int32_t OBJ_BRIDGE_RIGHT = 7;  // H
constexpr int32_t OBJ_BRIDGE_LEFT = 8;  // I
constexpr int32_t OBJ_TOWER = 9;  // J
constexpr int32_t OBJ_SPRING = 10;  // K
constexpr int32_t OBJ_SHOT_TRAP = 11;  // L
constexpr int32_t OBJ_EXTRA_LIFE = 12;  // M
constexpr int32_t OBJ_FLIP_OPEN = 13;  // N
constexpr int32_t OBJ_FLIP_SHUT = 14;  // O
constexpr int32_t OBJ_STINK = 15;  // P
constexpr int32_t OBJ_GRIP = 16;  // Q
constexpr int32_t OBJ_WALL_ON = 17;  // R
constexpr int32_t OBJ_SHOT_DAMPER = 18;  // S
constexpr int32_t OBJ_WALL_OFF = 19;  // T
constexpr int32_t OBJ_SWITCH = 20;  // U
constexpr int32_t OBJ_SINKER = 21;  // V
constexpr int32_t OBJ_RISER = 22;  // W
constexpr int32_t OBJ_PUSH_BLOCK = 23;  // X
constexpr int32_t OBJ_FALL_TRAP = 24;  // Y
constexpr int32_t OBJ_COIN = 25;  // Z
constexpr int32_t OBJ_KIND_COUNT = 26;

// Solid objects stop the player and the enemies at their sides, hold them up and stop a
// jump under them. Seven kinds can be walked through: E, L, M, N, S, T and Z.
constexpr bool obj_is_solid(int32_t kind)
{
    return !(kind == OBJ_GOAL || kind == OBJ_SHOT_TRAP || kind == OBJ_EXTRA_LIFE ||
             kind == OBJ_FLIP_OPEN || kind == OBJ_SHOT_DAMPER || kind == OBJ_WALL_OFF ||
             kind == OBJ_COIN);
}

// A head bump on these kinds counts only while the body overlaps the object:
// C D E F G H I J M N O U Y Z.
constexpr bool obj_in_bump_group(int32_t kind)
{
    switch (kind) {
    case OBJ_DEADLY:
    case OBJ_BREAKABLE:
    case OBJ_GOAL:
    case OBJ_BONUS:
    case OBJ_COIN_BLOCK:
    case OBJ_BRIDGE_RIGHT:
    case OBJ_BRIDGE_LEFT:
    case OBJ_TOWER:
    case OBJ_EXTRA_LIFE:
    case OBJ_FLIP_OPEN:
    case OBJ_FLIP_SHUT:
    case OBJ_SWITCH:
    case OBJ_FALL_TRAP:
    case OBJ_COIN:
        return true;
    default:
        return false;
    }
}

// A touched solid object reacts to the player only when it is in this group (objects that
// are not solid always react): C D F G H I J K O P Q U V W X Y.
constexpr bool obj_in_effect_group(int32_t kind)
{
    switch (kind) {
    case OBJ_DEADLY:
    case OBJ_BREAKABLE:
    case OBJ_BONUS:
    case OBJ_COIN_BLOCK:
    case OBJ_BRIDGE_RIGHT:
    case OBJ_BRIDGE_LEFT:
    case OBJ_TOWER:
    case OBJ_SPRING:
    case OBJ_FLIP_SHUT:
    case OBJ_STINK:
    case OBJ_GRIP:
    case OBJ_SWITCH:
    case OBJ_SINKER:
    case OBJ_RISER:
    case OBJ_PUSH_BLOCK:
    case OBJ_FALL_TRAP:
        return true;
    default:
        return false;
    }
}

// ---- contact codes: where a touched object lies relative to the body -------------------

constexpr int32_t CONTACT_INSIDE = -1;  // it overlaps the body
constexpr int32_t CONTACT_LEFT = 0;  // at the left side
constexpr int32_t CONTACT_RIGHT = 1;  // at the right side
constexpr int32_t CONTACT_BELOW = 2;  // under the feet: the player stands on it
constexpr int32_t CONTACT_ABOVE = 3;  // just above the head

// ---- the play loop's clocks and flags --------------------------------------------------

constexpr double SHOT_PERIOD_MS = 6.67;  // shots move on their own, faster clock
constexpr int32_t EXTRA_LIFE_SCORE = 30000;

extern int32_t paused;  // 1 while paused by the key and throughout the goal count-down
extern uint32_t pause_started;  // stamp taken when a pause began
extern uint32_t second_timer;  // stamp of the last one-second tick
extern uint32_t shot_timer;  // stamp of the last shot-movement step
