// The kind tables and the stage list read from small data files.
#include <cstring>
#include <functional>
#include <string>

#include "play/play_types.h"
#include "stage/stage_types.h"
#include "stage/startup_tables.h"
#include "temp_game_folder.h"

extern int32_t game_state;
extern int32_t menu_cursor_x;
extern int32_t menu_cursor_y;

namespace {

std::string repeat(const std::string& piece, int n)
{
    std::string s;
    for (int i = 0; i < n; i++) s += piece;
    return s;
}

bool anim_is(const SpriteAnim& a, SpriteAnim want) { return std::memcmp(&a, &want, sizeof a) == 0; }

void expect_all_zero(const void* table, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(table);
    for (size_t i = 0; i < size; i++)
        if (p[i]) {
            ADD_FAILURE() << "byte " << i << " is set";
            return;
        }
}

struct KindCase {
    const char* name;
    const char* file;  // enemy.dat, obj.dat or stagelist.dat
    std::string text;
    std::function<void()> check;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

const KindCase KIND_CASES[] = {
    {"EnemyRowFillsItsLetter", "enemy.dat", "c 0,96 3,6 48,48\r\n",
     [] {
         EXPECT_TRUE(anim_is(enemy_kinds[2], {0, 48, 96, 48, 3, 6}));
         EXPECT_TRUE(anim_is(enemy_kinds[0], {}));
     }},
    {"EnemyAtFirstEndsTable", "enemy.dat", "@\na 1,2 3,4 5,6\n",
     [] { expect_all_zero(enemy_kinds, sizeof enemy_kinds); }},
    {"EnemyAtLaterEndsTable", "enemy.dat", "a 1,2 3,4 5,6\n@end\nb 1,2 3,4 5,6\n",
     [] {
         EXPECT_EQ(enemy_kinds[0].src_x, 1);
         EXPECT_TRUE(anim_is(enemy_kinds[1], {}));
     }},
    {"EnemyOnlyTwentySixRows", "enemy.dat", repeat("a 1,1 1,1 1,1\n", 26) + "b 7,7 7,7 7,7\n",
     [] { EXPECT_TRUE(anim_is(enemy_kinds[1], {})); }},
    {"EnemyLaterRowWins", "enemy.dat", "z 1,2 3,4 5,6\nz 10,20 30,40 50,60\n",
     [] { EXPECT_TRUE(anim_is(enemy_kinds[25], {10, 50, 20, 60, 30, 40})); }},
    {"EnemyBlankAfterCommaAllowed", "enemy.dat", "a 1, 2 3,\n4 5,\t6\n",
     [] { EXPECT_TRUE(anim_is(enemy_kinds[0], {1, 5, 2, 6, 3, 4})); }},
    {"EnemyLongKeyCountsFirstLetter", "enemy.dat", "dxxxxxxxxxxx 1,2 3,4 5,6\n",
     [] { EXPECT_TRUE(anim_is(enemy_kinds[3], {1, 5, 2, 6, 3, 4})); }},
    // The pair "5 ,6" fails at the blank and the row's other two pairs fail at the comma, so
    // the row stays zero; ",6" is then read as a key that names no row and takes "7,8" as its
    // pair, and "b" is the next key.
    {"EnemyFailedPairLeavesFieldsAndReadsOn", "enemy.dat", "a 5 ,6 7,8\nb 1,1 1,1 1,1\n",
     [] {
         EXPECT_TRUE(anim_is(enemy_kinds[0], {0, 0, 0, 0, 0, 0}));
         EXPECT_EQ(enemy_kinds[0].last_frame, 0);
         EXPECT_TRUE(anim_is(enemy_kinds[1], {1, 1, 1, 1, 1, 1}));
     }},
    {"EnemyWrongCaseKeyStoresNothing", "enemy.dat", "A 1,2 3,4 5,6\n{ 1,2 3,4 5,6\nb 9,9 9,9 9,9\n",
     [] {
         EXPECT_TRUE(anim_is(enemy_kinds[0], {}));
         EXPECT_TRUE(anim_is(enemy_kinds[1], {9, 9, 9, 9, 9, 9}));
         expect_all_zero(obj_kinds, sizeof obj_kinds);
     }},
    {"ObjRowsAndEnd", "obj.dat", "A 0,0\nB 32,0\nZ 288,288\na 5,5\n@\nC 64,0\n",
     [] {
         EXPECT_EQ(obj_kinds[1].src_x, 32);
         EXPECT_EQ(obj_kinds[25].src_x, 288);
         EXPECT_EQ(obj_kinds[25].src_y, 288);
         EXPECT_EQ(obj_kinds[2].src_x, 0);
         expect_all_zero(enemy_kinds, sizeof enemy_kinds);
     }},
    {"ObjOnlyTwentySixRows", "obj.dat", repeat("A 1,1\n", 26) + "B 7,7\n",
     [] { EXPECT_EQ(obj_kinds[1].src_x, 0); }},
    {"StageListLastNameWithoutLineEnd", "stagelist.dat", "def.dat\r\nsecond.dat\nlast.dat",
     [] {
         EXPECT_STREQ(stage_names[0], "def.dat");
         EXPECT_STREQ(stage_names[1], "second.dat");
         EXPECT_STREQ(stage_names[2], "last.dat");
         EXPECT_STREQ(stage_names[3], "");
     }},
    {"StageListThirtyNames", "stagelist.dat", repeat("n.dat\n", 30) + "extra.dat\n",
     [] {
         EXPECT_STREQ(stage_names[29], "n.dat");
         for (const auto& n : stage_names) EXPECT_STRNE(n, "extra.dat");
     }},
    {"StageListLongNameCut", "stagelist.dat", repeat("x", 1000) + " y.dat",
     [] {
         EXPECT_EQ(std::strlen(stage_names[0]), 255u);
         EXPECT_STREQ(stage_names[1], "y.dat");
     }},
};

class KindTables : public TempGameFolder, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTables, ReadsTheFile)
{
    const KindCase& c = GetParam();
    std::memset(enemy_kinds, 0, sizeof enemy_kinds);
    std::memset(obj_kinds, 0, sizeof obj_kinds);
    std::memset(stage_names, 0, sizeof stage_names);
    write_file(c.file, c.text);
    read_enemy_kinds("enemy.dat");
    read_obj_kinds("obj.dat");
    read_stage_names("stagelist.dat");
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Files, KindTables, ::testing::ValuesIn(KIND_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

using StartupTables = TempGameFolder;

TEST_F(StartupTables, FillsBuiltInsAndPassesToTitle)
{
    write_file("enemy.dat", "a 0,0 3,8 32,32\n@\n");
    cur_player = 1;
    game_state = 0;
    read_startup_tables();  // obj.dat and stagelist.dat are missing: their tables stay empty
    EXPECT_TRUE(anim_is(player_anims[3], {288, 0, 0, 0, 5, 3}));
    EXPECT_TRUE(anim_is(player_anims[7], {128, 0, 320, 0, 3, 5}));
    EXPECT_TRUE(anim_is(player_anims[9], {}));
    EXPECT_TRUE(anim_is(shot_anims[2], {160, 32, 32, 32, 6, 2}));
    EXPECT_TRUE(anim_is(shot_anims[4], {0, 96, 96, 48, 3, 2}));
    EXPECT_TRUE(anim_is(shot_anims[3], {}));
    EXPECT_TRUE(anim_is(enemy_kinds[0], {0, 32, 0, 32, 3, 8}));
    EXPECT_EQ(cur_player, 0);
    EXPECT_EQ(menu_cursor_x, 230);
    EXPECT_EQ(menu_cursor_y, 230);
    EXPECT_EQ(game_state, 1);
}

// Every row of the built-in frame tables, as the sprite sheets lay the frames out: the body's
// four strips, the charge aura's strip for each of the four charge levels, and the shot of
// each power level that is fired. The rows left over stay empty.
struct BuiltInCase {
    const char* name;
    const SpriteAnim* table;
    int row;
    SpriteAnim want;
};
void PrintTo(const BuiltInCase& c, std::ostream* os) { *os << c.name; }

class BuiltInAnims : public ::testing::TestWithParam<BuiltInCase> {};

TEST_P(BuiltInAnims, HoldTheSheetsFramePlaces)
{
    const BuiltInCase& c = GetParam();
    std::memset(player_anims, 0xFF, sizeof player_anims);
    std::memset(shot_anims, 0xFF, sizeof shot_anims);
    fill_builtin_anims();
    const SpriteAnim& got = c.table[c.row];
    EXPECT_TRUE(anim_is(got, c.want)) << "{" << got.src_x << ", " << got.width << ", " << got.src_y << ", " << got.height
                                      << ", " << got.last_frame << ", " << got.frame_ticks << "}";
}

INSTANTIATE_TEST_SUITE_P(Rows, BuiltInAnims,
                         ::testing::Values(BuiltInCase{"stand", player_anims, 0, {}},
                                           BuiltInCase{"walk", player_anims, 1, {0, 0, 0, 0, 4, 9}},
                                           BuiltInCase{"run", player_anims, 2, {160, 0, 0, 0, 3, 4}},
                                           BuiltInCase{"shoot", player_anims, 3, {288, 0, 0, 0, 5, 3}},
                                           BuiltInCase{"aura_1", player_anims, 4, {0, 0, 256, 0, 3, 5}},
                                           BuiltInCase{"aura_2", player_anims, 5, {0, 0, 320, 0, 3, 5}},
                                           BuiltInCase{"aura_3", player_anims, 6, {128, 0, 256, 0, 3, 5}},
                                           BuiltInCase{"aura_4", player_anims, 7, {128, 0, 320, 0, 3, 5}},
                                           BuiltInCase{"player_8_empty", player_anims, 8, {}},
                                           BuiltInCase{"player_9_empty", player_anims, 9, {}},
                                           BuiltInCase{"shot_0", shot_anims, 0, {0, 19, 0, 14, 0, 0}},
                                           BuiltInCase{"shot_1", shot_anims, 1, {0, 32, 36, 18, 4, 4}},
                                           BuiltInCase{"shot_2", shot_anims, 2, {160, 32, 32, 32, 6, 2}},
                                           BuiltInCase{"shot_3_empty", shot_anims, 3, {}},
                                           BuiltInCase{"shot_4", shot_anims, 4, {0, 96, 96, 48, 3, 2}},
                                           BuiltInCase{"shot_5_empty", shot_anims, 5, {}},
                                           BuiltInCase{"shot_9_empty", shot_anims, 9, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
