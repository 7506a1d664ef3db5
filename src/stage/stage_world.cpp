// Definitions of the world and kind tables. The kind tables start zero; the world starts
// cleared, with every slot empty.
#include "stage/stage_loader.h"
#include "stage/stage_types.h"

SpriteAnim enemy_kinds[MAX_ENEMY_KINDS];
ObjKind obj_kinds[MAX_OBJ_KINDS];
SpriteAnim player_anims[MAX_PLAYER_ANIMS];
SpriteAnim shot_anims[MAX_SHOT_ANIMS];
char stage_names[MAX_STAGE_NAMES][STAGE_NAME_MAX + 1];

StageRecord stages[MAX_STAGES];
MapObj map_objs[MAX_STAGES][MAX_MAP_OBJS];
uint32_t stage_file_loads;
EnemyRecord enemies[MAX_STAGES][MAX_ENEMIES];
char ending_text[ENDING_TEXT_MAX + 1];
int32_t stage_start_marked[MAX_STAGES];

int32_t current_stage;
int32_t scroll_x;
int32_t scroll_y;
int32_t stage_bottom_y;
int32_t stage_timer;
int32_t score;

// Before the first load the world is what a load of an unreadable file leaves: no map
// objects and no enemies, rather than every slot holding kind 0.
namespace {
const bool world_starts_empty = (clear_world(), true);
}  // namespace
