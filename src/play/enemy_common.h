#pragma once
// Small helpers shared by the enemy steps.
#include <cstdint>

#include "stage/stage_types.h"

// Enemy kinds with behaviour of their own ("a" to "g"); 7 to 25 only stand and hurt.
constexpr int32_t ENEMY_WALKER = 0;  // a
constexpr int32_t ENEMY_WALKER2 = 1;  // b
constexpr int32_t ENEMY_HOPPER = 2;  // c: jumps when the player comes near
constexpr int32_t ENEMY_SHELLED = 3;  // d: a stomp pulls it into its shell
constexpr int32_t ENEMY_SPIKED = 4;  // e: jumps whenever it stands; hurts when stomped
constexpr int32_t ENEMY_SHELL = 5;  // f: rests until kicked, then strikes other enemies
constexpr int32_t ENEMY_FLYER = 6;  // g: does not fall until stomped into a kind 3
constexpr int32_t ENEMY_LAST_ACTIVE = 6;  // shots hurt kinds 0 to 6

constexpr int32_t SHELL_KICK_SPEED = 4;

// The kind's row of enemy_kinds; an all-zero row for a kind outside the table.
inline const SpriteAnim& enemy_anim(int32_t kind)
{
    static const SpriteAnim none{};
    return kind >= 0 && kind < MAX_ENEMY_KINDS ? enemy_kinds[kind] : none;
}

// The enemies of the stage being played.
inline EnemyRecord* stage_enemies() { return enemies[current_stage]; }
