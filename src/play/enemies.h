// The enemy steps that the play loop, the contact pass and stage set-up call at fixed
// places. The enemy code (enemies.cpp) implements them.
#pragma once

#include <cstdint>

// Once per logic frame before the contact pass, and once at every stage set-up: shell
// strikes, shot hits, player contact, removal, falling and jumping, turning and walking.
void update_enemies();

// Once per logic frame, after the shots' animation.
void animate_enemies();

// On every pass, after the player is drawn: the return of fallen enemies, the dying and
// hit-flash timers and the enemies' pictures.
void draw_enemies();

// What draw_enemies does to the game, without the pictures: the returns and the timers, with
// everything they start (points, sounds, explosions).
void run_enemy_drawing_timers();

// Milliseconds from now until the drawing ends a flattened enemy or a hit flash (0 when it
// would now); a large number when none runs.
uint32_t enemy_drawing_ms_until_due(uint32_t now);

// The contact pass clears the enemies' on_ground, wall_left and wall_right once, before
// its first map object (and files the enemies by column for the pass) ...
void clear_enemy_contacts();

// The same, for a pass that goes through the map objects' index, settling at once each enemy
// whose reach lies ENEMY_SETTLE_MARGIN pixels or more from the span of world X busy_first_x to
// busy_last_x (where the character and the flying shots act in the pass) and which meets only
// objects at home there, none of the kinds a switch turns: its contacts are worked out in slot
// order as the pass would give them (nothing the pass does can reach those objects before their
// turn), and it is left out of the files, so that no turn of the pass meets it again.
void clear_enemy_contacts_settling(int32_t busy_first_x, int32_t busy_last_x);
// Whether enemy `slot` was settled as this pass began (a bit per slot).
extern uint64_t enemy_settled_slots[2];
inline bool enemy_settled(int32_t slot) { return (enemy_settled_slots[slot >> 6] >> (slot & 63) & 1) != 0; }
// Counts the enemies settled (for checking).
extern uint32_t enemies_settled;
// The map object slot whose turn the pass is taking, MAX_MAP_OBJS out of the pass: should the
// stage be set up again in that turn, a settled enemy keeps only the walls of the turns up to it.
extern int32_t contact_pass_slot;

// ... and then, for each map object of the current stage whose kind is not -1, in slot
// order, right after that object's falling-trap step and before its shot and player tests,
// runs the enemies' wall, ground and head-room tests against it. The object's screen X is
// its x + scroll_x as scroll_x stands at that moment.
void enemy_map_contacts(int32_t obj_slot);

// The enemy update moves enemies sideways and changes their kinds, so the contact pass's
// files of them are no longer true after it; until the next pass files them again, every
// slot is tested. Whatever else writes the enemy table from outside play (a snapshot put back)
// calls it too.
void enemy_columns_forget();

// One past the last enemy slot that the drawing's timers can have work in (an enemy in play,
// flattened, flashing, or fallen out with hit points left), as the last contact pass found the
// table; every slot while that is not known (since enemy_columns_forget).
int32_t enemy_slots_live();
