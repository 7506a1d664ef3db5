// TEMPORARY do-nothing enemy steps until the enemy code is on main; its strong definitions
// replace these. Deleted once it lands.
#include "play/enemies.h"

__attribute__((weak)) void update_enemies() {}
__attribute__((weak)) void animate_enemies() {}
__attribute__((weak)) void draw_enemies() {}
__attribute__((weak)) void clear_enemy_contacts() {}
__attribute__((weak)) void enemy_map_contacts(int32_t) {}
