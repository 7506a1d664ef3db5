#include "stage/startup_tables.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "core/game_state.h"
#include "core/menu_state.h"
#include "play/play_types.h"
#include "stage/stage_files.h"
#include "stage/stage_types.h"
#include "stage/text_reader.h"

namespace {

// The player's frames are always 32 x 64 and its rows are placed by the drawing code, so only
// the strip's start and its timing are given. Rows 0-3 are the body, 4-7 the charge aura.
constexpr SpriteAnim BUILTIN_PLAYER_ANIMS[MAX_PLAYER_ANIMS] = {
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 4, 9},
    {160, 0, 0, 0, 3, 4},
    {288, 0, 0, 0, 5, 3},
    {0, 0, 256, 0, 3, 5},
    {0, 0, 320, 0, 3, 5},
    {128, 0, 256, 0, 3, 5},
    {128, 0, 320, 0, 3, 5},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
};

// One row per shot power level; levels 3 and 5-9 are never fired.
constexpr SpriteAnim BUILTIN_SHOT_ANIMS[MAX_SHOT_ANIMS] = {
    {0, 19, 0, 14, 0, 0},
    {0, 32, 36, 18, 4, 4},
    {160, 32, 32, 32, 6, 2},
    {0, 0, 0, 0, 0, 0},
    {0, 96, 96, 48, 3, 2},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
};

// A row key: a short token of which only the first character counts.
constexpr size_t KEY_MAX = 3;

}  // namespace

void fill_builtin_anims()
{
    std::memcpy(player_anims, BUILTIN_PLAYER_ANIMS, sizeof player_anims);
    std::memcpy(shot_anims, BUILTIN_SHOT_ANIMS, sizeof shot_anims);
}

void read_enemy_kinds_from(TextReader& in)
{
    for (int row = 0; row < MAX_ENEMY_KINDS; row++) {
        char key[KEY_MAX + 1];
        if (!read_token(in, key, KEY_MAX)) return;  // every later read would find nothing
        if (key[0] == '@') return;
        // A key outside "a"-"z" names no row: its pairs are read and dropped.
        SpriteAnim scratch{};
        SpriteAnim& k = key[0] >= 'a' && key[0] <= 'z' ? enemy_kinds[key[0] - 'a'] : scratch;
        read_pair(in, &k.src_x, &k.src_y);
        read_pair(in, &k.last_frame, &k.frame_ticks);
        read_pair(in, &k.width, &k.height);
    }
}

void read_obj_kinds_from(TextReader& in)
{
    for (int row = 0; row < MAX_OBJ_KINDS; row++) {
        char key[KEY_MAX + 1];
        if (!read_token(in, key, KEY_MAX)) return;
        if (key[0] == '@') return;
        ObjKind scratch{};
        ObjKind& k = key[0] >= 'A' && key[0] <= 'Z' ? obj_kinds[key[0] - 'A'] : scratch;
        read_pair(in, &k.src_x, &k.src_y);
    }
}

void read_stage_names_from(TextReader& in)
{
    for (int i = 0; i < MAX_STAGE_NAMES; i++) {
        read_token(in, stage_names[i], STAGE_NAME_MAX);
        if (in.hit_end) return;  // a last name without a line end still counts
    }
}

namespace {

void read_table_file(const char* path, void (*read_from)(TextReader&))
{
    std::FILE* f = open_data_file(path);
    if (!f) return;
    TextReader in;
    text_reader_open_file(in, f);
    read_from(in);
    std::fclose(f);
}

}  // namespace

void read_enemy_kinds(const char* path) { read_table_file(path, read_enemy_kinds_from); }
void read_obj_kinds(const char* path) { read_table_file(path, read_obj_kinds_from); }
void read_stage_names(const char* path) { read_table_file(path, read_stage_names_from); }

void read_startup_tables()
{
    fill_builtin_anims();
    read_enemy_kinds("enemy.dat");
    read_obj_kinds("obj.dat");
    read_stage_names("stagelist.dat");
    cur_player = 0;
    menu_cursor_x = TITLE_CURSOR_X;
    menu_cursor_y = TITLE_CURSOR_Y;
    music_play("bgm\\pp01.mid");
    game_state = STATE_TITLE;
}
