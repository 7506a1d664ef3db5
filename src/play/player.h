// The player's steps of a logic frame. All work on the character in play,
// players[cur_player].
#pragma once

// Space (or joystick button 3) swaps the characters while standing.
void switch_character();

// Keys to action, facing, speed, scrolling, jump start, jump power and shooting, then the
// charge build-up.
void player_control();

// Jump arc, gravity, body animation (whose end fires a shot) and the charge aura.
void player_motion();

// The contact pass over the map objects, or one step of the miss sequence once the hit
// points are gone.
void collide_map();

// One step of the miss sequence: the hop, the fall out of the view, then a restart with one
// life less or the game over.
void miss_step();

// One step of the goal sequence: the bonus, then the count-down of the remaining seconds,
// then the next stage.
void goal_step();

// The arc counter to radians: 58.63192182410424 is 180 / 3.07.
constexpr double ARC_DIVISOR = 58.63192182410424;
