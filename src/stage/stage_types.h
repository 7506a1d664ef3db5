// The world records and tables of a loaded stage file, and the kind tables read at start-up.
//
// Every table is a fixed global that lives for the whole run: loading a stage file replaces
// its content in place, starting a stage restores the play fields from the home fields.
// All numbers are 32-bit signed integers; texts are NUL-terminated Shift-JIS bytes whose
// arrays hold one byte more than the longest text allowed.
#pragma once

#include <cstdint>

// Capacities of one stage file.
constexpr int MAX_STAGES = 20;  // stages in one stage file
constexpr int MAX_MAP_OBJS = 1000;  // map objects in one stage
constexpr int MAX_ENEMIES = 70;  // enemies in one stage

// Kind tables.
constexpr int MAX_ENEMY_KINDS = 26;  // "a"-"z"
constexpr int MAX_OBJ_KINDS = 26;  // "A"-"Z"
constexpr int MAX_PLAYER_ANIMS = 10;
constexpr int MAX_SHOT_ANIMS = 10;
constexpr int MAX_STAGE_NAMES = 30;  // entries of "stagelist.dat"

// Longest texts, in bytes, without the terminating NUL. A file name must leave room for its
// four-character folder prefix ("bmp\", "bgm\") in a 256-byte path.
constexpr int STAGE_TITLE_MAX = 255;
constexpr int STAGE_FILE_NAME_MAX = 251;
constexpr int ENDING_TEXT_MAX = 255;
constexpr int STAGE_NAME_MAX = 255;

// The map grid.
constexpr int CELL_SIZE = 32;  // a map cell is 32 x 32 pixels
constexpr int MAP_MAX_ROWS = 90;  // rows 0-89 of one stage's map
constexpr int MAP_LINE_MAX = 255;  // characters taken from a map line at a time, line end included

// A `kind` or `home_kind` of -1 marks an empty or removed slot.
constexpr int32_t KIND_NONE = -1;

// Where `stage_bottom_y` stands when a stage has no map objects.
constexpr int32_t NO_STAGE_BOTTOM = -9999;

// One animated sprite strip in a bitmap. Frame n lies at src_x + n * width; the row used while
// facing right lies directly below the facing-left row, at src_y + height.
struct SpriteAnim {
    int32_t src_x;  // left edge of frame 0
    int32_t width;  // width of one frame
    int32_t src_y;  // top edge of the facing-left row
    int32_t height;  // height of one frame
    int32_t last_frame;  // frames shown are 0 .. last_frame
    int32_t frame_ticks;  // logic frames each animation frame stays on screen
};

// One kind of map object: the top-left corner of its 32 x 32 picture in the chip bitmap.
struct ObjKind {
    int32_t src_x;
    int32_t src_y;
};

// One stage of a stage file. A title of "end" marks the end of the stage list.
struct StageRecord {
    char title[STAGE_TITLE_MAX + 1];
    char bg_upper[STAGE_FILE_NAME_MAX + 1];  // picture inside bmp\, 320 x 240
    char bg_lower[STAGE_FILE_NAME_MAX + 1];  // picture inside bmp\, 320 x 240
    char music[STAGE_FILE_NAME_MAX + 1];  // song inside bgm\ (MIDI)
    int32_t gravity;  // pixels added to Y per logic frame while not standing
    int32_t start_scroll_x;  // 288 - 32 * start column; 0 without a start marker
    int32_t start_y;  // 32 * start row - 64; 0 without a start marker
};

// One map object, a 32 x 32 block. The home fields are what the stage file gave; the others
// are play state that stage setup restores from them.
struct MapObj {
    int32_t x;
    int32_t home_x;
    int32_t y;
    int32_t home_y;
    int32_t kind;  // 0-25 for "A"-"Z", KIND_NONE for no object
    int32_t home_kind;  // KIND_NONE for a slot the file left empty
    int32_t state;  // 0 after loading and setup; blocks that react to the player use it
};

// One enemy. The home fields are what the stage file gave; stage setup and the return of a
// fallen enemy restore the play fields from them.
struct EnemyRecord {
    int32_t x;
    int32_t home_x;
    int32_t y;
    int32_t home_y;  // the cell's top, raised so a kind taller than 32 stands on its bottom
    int32_t frame;  // animation frame against the kind's SpriteAnim
    int32_t tick;  // logic frames shown on the current animation frame
    int32_t damage;  // the player loses twice this on a harmful contact
    int32_t speed;  // pixels walked per logic frame
    int32_t home_speed;
    int32_t hp;
    int32_t home_hp;
    int32_t kind;  // 0-25 for "a"-"z", KIND_NONE for no enemy
    int32_t home_kind;  // KIND_NONE for a slot the file left empty
    int32_t jump_phase;  // 0 when not jumping, else the jump counter
    int32_t jump_power;  // height factor of a jump
    int32_t timer_ms;  // clock stamp starting the dying and hit-flash timers; 0 = not started
    int32_t dying;  // 1 while a stomped enemy is shown before removal
    int32_t facing;  // 0 walks left, 1 walks right
    int32_t wall_right;  // a solid block touches the right side this frame
    int32_t wall_left;  // a solid block touches the left side this frame
    int32_t on_ground;  // stands on a solid block this frame
    int32_t hit_flash;  // 1 while flashing after a hit
};

// Kind tables, filled once at start-up.
extern SpriteAnim enemy_kinds[MAX_ENEMY_KINDS];
extern ObjKind obj_kinds[MAX_OBJ_KINDS];
extern SpriteAnim player_anims[MAX_PLAYER_ANIMS];
extern SpriteAnim shot_anims[MAX_SHOT_ANIMS];
extern char stage_names[MAX_STAGE_NAMES][STAGE_NAME_MAX + 1];

// The world of the loaded stage file.
extern StageRecord stages[MAX_STAGES];
extern MapObj map_objs[MAX_STAGES][MAX_MAP_OBJS];
// Counts the times the world was cleared (every load begins so), so that an index of the map
// objects' home places knows when to file them again.
extern uint32_t stage_file_loads;
extern EnemyRecord enemies[MAX_STAGES][MAX_ENEMIES];
extern char ending_text[ENDING_TEXT_MAX + 1];

// 1 for each stage whose map holds a start marker. Play does not need it (a map without one
// starts at scroll 0, Y 32); tools that judge a stage do, since a marker in column 9 of row 2
// gives the same start as none.
extern int32_t stage_start_marked[MAX_STAGES];

// The stage being played.
extern int32_t current_stage;  // index into stages, map_objs and enemies (0-19)
extern int32_t scroll_x;  // screen X = world X + scroll_x
extern int32_t scroll_y;  // screen Y = world Y - scroll_y
extern int32_t stage_bottom_y;  // largest home_y of the stage's map objects, NO_STAGE_BOTTOM without any
extern int32_t stage_timer;  // whole seconds since the stage began
extern int32_t score;
