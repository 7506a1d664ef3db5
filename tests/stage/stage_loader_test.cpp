// Stage files written by the format's rules, loaded through load_stage_file and checked in
// the world tables.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "play/play_types.h"
#include "stage/stage_loader.h"
#include "stage/stage_setup.h"
#include "stage/stage_types.h"
#include "temp_game_folder.h"

namespace {

const std::string MAGIC = "PIPOLA-STAGE-VER_1.00\n";

// The map objects and enemies of a stage, in slot order, up to the first empty slot.
std::vector<MapObj> objs_of(int s)
{
    std::vector<MapObj> v;
    for (const MapObj& o : map_objs[s])
        if (o.home_kind != KIND_NONE) v.push_back(o);
    return v;
}
std::vector<EnemyRecord> enemies_of(int s)
{
    std::vector<EnemyRecord> v;
    for (const EnemyRecord& e : enemies[s])
        if (e.home_kind != KIND_NONE) v.push_back(e);
    return v;
}

// Slots fill from 0 without gaps.
void expect_packed(int s)
{
    bool gap = false;
    for (const MapObj& o : map_objs[s]) {
        if (o.home_kind == KIND_NONE)
            gap = true;
        else
            EXPECT_FALSE(gap) << "map object after an empty slot in stage " << s;
    }
}

std::string repeat(const std::string& piece, int n)
{
    std::string s;
    for (int i = 0; i < n; i++) s += piece;
    return s;
}

struct LoaderCase {
    const char* name;
    std::string file;  // stg/test.dat
    const char* urawaza;  // urawaza.dat, or null for none
    std::function<void()> check;
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

std::string stage(const std::string& title, const std::string& map, int gravity = 1)
{
    return title + " song.mid up.bmp low.bmp " + std::to_string(gravity) + "\n" + map + "@\n";
}

const LoaderCase LOADER_CASES[] = {
    {"HeaderFieldsAndFirstLineIsRowOne",
     MAGIC + "3\n" + stage("Field", "A\n B\n", 2) + "end\nThanks!\n", nullptr,
     [] {
         EXPECT_STREQ(stages[0].title, "Field");
         EXPECT_STREQ(stages[0].music, "song.mid");
         EXPECT_STREQ(stages[0].bg_upper, "up.bmp");
         EXPECT_STREQ(stages[0].bg_lower, "low.bmp");
         EXPECT_EQ(stages[0].gravity, 2);
         EXPECT_EQ(players[0].lives, 3);
         EXPECT_EQ(players[1].lives, 3);
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 2u);
         EXPECT_EQ(o[0].home_x, 0);
         EXPECT_EQ(o[0].home_y, 32);
         EXPECT_EQ(o[0].kind, 0);
         EXPECT_EQ(o[1].home_x, 32);
         EXPECT_EQ(o[1].home_y, 64);
         EXPECT_EQ(o[1].home_kind, 1);
         EXPECT_EQ(o[1].x, 32);
         EXPECT_EQ(o[1].y, 64);
         EXPECT_STREQ(stages[1].title, "end");
         EXPECT_STREQ(ending_text, "Thanks!");
         EXPECT_EQ(stage_bottom_y, 64);
         EXPECT_EQ(current_stage, 0);
     }},
    {"TextAfterGravityIsRowZero",
     MAGIC + "3\nT m u l 1 Z\nA\n@\nend x\n", nullptr,
     [] {
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 2u);
         EXPECT_EQ(o[0].home_kind, 25);
         EXPECT_EQ(o[0].home_x, 32);  // after the blank that follows the number
         EXPECT_EQ(o[0].home_y, 0);
         EXPECT_EQ(o[1].home_y, 32);
     }},
    {"BlankLinesBetweenHeaderTokens",
     "\n\n" + MAGIC + "\n\n4\n\n\nT\n\nm\n\n  u\n\nl\n\n5\nA\n@\n\n\nend\n\nE\n", nullptr,
     [] {
         EXPECT_EQ(players[0].lives, 4);
         EXPECT_STREQ(stages[0].title, "T");
         EXPECT_STREQ(stages[0].bg_upper, "u");
         EXPECT_EQ(stages[0].gravity, 5);
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 1u);
         EXPECT_EQ(o[0].home_y, 32);
         EXPECT_STREQ(stages[1].title, "end");
         EXPECT_STREQ(ending_text, "E");
     }},
    {"CapitalEndIsATitle",
     MAGIC + "3\n" + stage("End", "A\n") + stage("Two", "B\n") + "end\nfin\n", nullptr,
     [] {
         EXPECT_STREQ(stages[0].title, "End");
         EXPECT_STREQ(stages[1].title, "Two");
         EXPECT_EQ(objs_of(1).size(), 1u);
         EXPECT_STREQ(stages[2].title, "end");
         EXPECT_STREQ(ending_text, "fin");
     }},
    {"SeventyFirstEnemyDropped",
     MAGIC + "3\n" + stage("T", repeat("a", 40) + "\n" + repeat("b", 31) + "A\n") + "end e\n",
     nullptr,
     [] {
         auto e = enemies_of(0);
         ASSERT_EQ(e.size(), 70u);
         EXPECT_EQ(e[39].home_kind, 0);
         EXPECT_EQ(e[69].home_kind, 1);
         EXPECT_EQ(e[69].home_x, 29 * 32);
         EXPECT_EQ(e[69].home_y, 64);
         auto o = objs_of(0);  // the map object after the dropped letter still counts
         ASSERT_EQ(o.size(), 1u);
         EXPECT_EQ(o[0].home_x, 31 * 32);
     }},
    {"MapObjectCapMidRow",
     // 999 objects on rows 1-9, then a row whose second cell is the 1000th; later rows end at
     // their first map character.
     MAGIC + "3\n" +
         stage("T", repeat(repeat("A", 111) + "\n", 9) + "aBaC*\n" + "*bcDd\n" + "A\n") +
         "end e\n",
     nullptr,
     [] {
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 1000u);
         EXPECT_EQ(o[999].home_kind, 1);
         EXPECT_EQ(o[999].home_x, 32);
         EXPECT_EQ(o[999].home_y, 320);
         auto e = enemies_of(0);
         ASSERT_EQ(e.size(), 3u);  // "a" on the full row, "b" and "c" before the "D"
         EXPECT_EQ(e[0].home_y, 320);
         EXPECT_EQ(e[1].home_kind, 1);
         EXPECT_EQ(e[2].home_kind, 2);
         EXPECT_EQ(e[2].home_x, 64);
         // The marker after the 1000th was skipped, the one on the next row counts.
         EXPECT_EQ(stages[0].start_scroll_x, 288);
         EXPECT_EQ(stages[0].start_y, 11 * 32 - 64);
     }},
    {"MissingAtReadsNinetyRowsThenHeaders",
     MAGIC + "3\nT m u l 1\n" + repeat("\n", 88) + "A\n" + stage("Next", "B\n") + "end e\n",
     nullptr,
     [] {
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 1u);
         EXPECT_EQ(o[0].home_y, 89 * 32);
         EXPECT_STREQ(stages[1].title, "Next");
         ASSERT_EQ(objs_of(1).size(), 1u);
         EXPECT_STREQ(stages[2].title, "end");
     }},
    {"CrLfLineEnds",
     "PIPOLA-STAGE-VER_1.00\r\n3\r\nT\r\nm\r\nu\r\nl\r\n1\r\n" + repeat(" ", 253) + "A\r\nB\r\n@\r\n"
                                                                                    "end\r\nbye\r\n",
     nullptr,
     [] {
         EXPECT_STREQ(stages[0].title, "T");
         EXPECT_STREQ(stages[0].bg_lower, "l");
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 2u);
         EXPECT_EQ(o[0].home_x, 253 * 32);  // 254 cells and the line end fit one read
         EXPECT_EQ(o[0].home_y, 32);
         EXPECT_EQ(o[1].home_y, 64);
         EXPECT_STREQ(ending_text, "bye");
     }},
    {"OverlongLineContinuesAsNextRow",
     MAGIC + "3\n" + stage("T", repeat("A", 300) + "\nB\n") + "end e\n", nullptr,
     [] {
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 301u);
         EXPECT_EQ(o[254].home_x, 254 * 32);
         EXPECT_EQ(o[254].home_y, 32);
         EXPECT_EQ(o[255].home_x, 0);
         EXPECT_EQ(o[255].home_y, 64);
         EXPECT_EQ(o[300].home_kind, 1);
         EXPECT_EQ(o[300].home_y, 96);
     }},
    {"LaterMarkerCounts",
     MAGIC + "3\n" + stage("T", "  *\nAAA\n    *\nAAAAA\n") + stage("U", "A\n") + "end e\n",
     nullptr,
     [] {
         EXPECT_EQ(stages[0].start_scroll_x, 288 - 4 * 32);
         EXPECT_EQ(stages[0].start_y, 3 * 32 - 64);
         EXPECT_EQ(scroll_x, 288 - 4 * 32);
         EXPECT_EQ(players[0].y, 3 * 32 - 32);
         EXPECT_EQ(objs_of(0).size(), 8u);  // markers leave their cells empty
         EXPECT_EQ(stages[1].start_scroll_x, 0);
         EXPECT_EQ(stages[1].start_y, 0);
     }},
    {"WrongMagicReadsNothing",
     "PIPOLA-STAGE-VER_1.01\n3\n" + stage("T", "A\n") + "end e\n", nullptr,
     [] {
         EXPECT_EQ(players[0].lives, 10);
         EXPECT_EQ(players[1].lives, 10);
         EXPECT_STREQ(stages[0].title, "");
         EXPECT_TRUE(objs_of(0).empty());
         EXPECT_EQ(stage_bottom_y, NO_STAGE_BOTTOM);
         EXPECT_EQ(current_stage, 0);
     }},
    {"MagicIsCaseSensitive",
     "pipola-stage-ver_1.00\n3\n" + stage("T", "A\n") + "end e\n", nullptr,
     [] { EXPECT_STREQ(stages[0].title, ""); }},
    {"UrawazaPicksStartStage",
     MAGIC + "3\n" + stage("S0", "A\n") + stage("S1", "A\nA\n") + stage("S2", "A\nA\nA\n") +
         "end e\n",
     "2\n",
     [] {
         EXPECT_EQ(current_stage, 2);
         EXPECT_EQ(stage_bottom_y, 96);
     }},
    {"UrawazaBeyondTheFileStartsAtZero",
     MAGIC + "3\n" + stage("S0", "A\n") + stage("S1", "A\n") + "end e\n", "2",
     [] { EXPECT_EQ(current_stage, 0); }},
    {"UrawazaNegativeStartsAtZero",
     MAGIC + "3\n" + stage("S0", "A\n") + stage("S1", "A\n") + "end e\n", "-1",
     [] { EXPECT_EQ(current_stage, 0); }},
    {"UrawazaWithoutNumberStartsAtZero",
     MAGIC + "3\n" + stage("S0", "A\n") + stage("S1", "A\n") + "end e\n", "one",
     [] { EXPECT_EQ(current_stage, 0); }},
    {"MissingLivesStayTen",
     MAGIC + "lots\nT m u l 1\n@\nend e\n", nullptr,
     [] {
         EXPECT_EQ(players[0].lives, 10);
         EXPECT_STREQ(stages[0].title, "lots");  // the failed number leaves the token to read
         EXPECT_STREQ(stages[0].music, "T");
     }},
    {"EnemyPlacementAndStats",
     MAGIC + "3\n" + stage("T", "abcdefgh\n  c\n") + "end e\n", nullptr,
     [] {
         auto e = enemies_of(0);
         ASSERT_EQ(e.size(), 9u);
         const int damage[] = {2, 3, 3, 2, 2, 4, 4, 0};
         const int speed[] = {2, 1, 4, 1, 2, 0, 2, 0};
         const int hp[] = {10, 12, 15, 20, 20, 20, 20, 0};
         for (int i = 0; i < 8; i++) {
             EXPECT_EQ(e[i].home_kind, i);
             EXPECT_EQ(e[i].damage, damage[i]) << i;
             EXPECT_EQ(e[i].home_speed, speed[i]) << i;
             EXPECT_EQ(e[i].home_hp, hp[i]) << i;
             EXPECT_EQ(e[i].home_x, 32 * i);
         }
         EXPECT_EQ(e[2].jump_power, 10);
         EXPECT_EQ(e[4].jump_power, 8);
         EXPECT_EQ(e[0].home_y, 32);  // 32 high: the cell's top
         EXPECT_EQ(e[2].home_y, 32 - 16);  // 48 high: stands on the cell's bottom
         EXPECT_EQ(e[8].home_y, 64 - 16);
         EXPECT_EQ(e[8].y, e[8].home_y);
         for (const EnemyRecord& r : e) EXPECT_TRUE(r.facing == 0 || r.facing == 1);
     }},
    {"NoKindCharactersLeaveCellsEmpty",
     MAGIC + "3\n" + stage("T", "A1#\tB\x82\xa0"
                                "C\r@D\n") +
         "end e\n",
     nullptr,
     [] {
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 4u);
         EXPECT_EQ(o[1].home_x, 4 * 32);
         EXPECT_EQ(o[2].home_x, 7 * 32);
         EXPECT_EQ(o[3].home_kind, 3);
         for (const MapObj& m : o) EXPECT_TRUE(m.kind >= 0 && m.kind < 26);
     }},
    // Both ends of each letter range are kinds; the characters just beside them are none.
    {"LetterRangesEndAtAAndZ",
     MAGIC + "3\n" + stage("T", "a`z{A@Z[\n") + "end e\n", nullptr,
     [] {
         auto e = enemies_of(0);
         ASSERT_EQ(e.size(), 2u);
         EXPECT_EQ(e[0].home_kind, 0);
         EXPECT_EQ(e[1].home_kind, 25);
         EXPECT_EQ(e[1].home_x, 2 * 32);
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 2u);
         EXPECT_EQ(o[0].home_kind, 0);
         EXPECT_EQ(o[1].home_kind, 25);
         EXPECT_EQ(o[1].home_x, 6 * 32);
     }},
    {"LongTitleCutAndRestSkipped",
     MAGIC + "3\n" + repeat("t", 300) + " " + repeat("m", 260) + " u l 1\nA\n@\nend " +
         repeat("e", 400) + "\n",
     nullptr,
     [] {
         EXPECT_EQ(std::strlen(stages[0].title), 255u);
         EXPECT_EQ(std::strlen(stages[0].music), 251u);
         EXPECT_STREQ(stages[0].bg_upper, "u");
         EXPECT_EQ(objs_of(0).size(), 1u);
         EXPECT_EQ(std::strlen(ending_text), 255u);
     }},
    {"NoLineEndAtAll",
     "PIPOLA-STAGE-VER_1.00 3 T m u l 1 A", nullptr,
     [] {
         auto o = objs_of(0);
         ASSERT_EQ(o.size(), 1u);
         EXPECT_EQ(o[0].home_x, 32);
         EXPECT_EQ(o[0].home_y, 0);
         EXPECT_STREQ(stages[1].title, "");
     }},
    {"TwentyStagesWithoutEnd",
     MAGIC + "3\n" + repeat(stage("S", "A\n"), 21) + "end e\n", "19",
     [] {
         for (int s = 0; s < MAX_STAGES; s++) EXPECT_STREQ(stages[s].title, "S") << s;
         EXPECT_EQ(current_stage, 19);
         EXPECT_STREQ(ending_text, "");
     }},
    // Twenty stages closed by "end": the ending text is read, as from a shorter file; its
    // ideographic spaces (code page 932 81 40) are no separators, so the text stays one token.
    {"TwentyStagesThenEndKeepTheEnding",
     MAGIC + "3\n" + repeat(stage("S\x81\x40"
                                  "1",
                                  "A\n"),
                            20) +
         "end\nThank\x81\x40you!\n",
     nullptr,
     [] {
         for (int s = 0; s < MAX_STAGES; s++) EXPECT_STREQ(stages[s].title, "S\x81\x40"
                                                                            "1")
                                                  << s;
         EXPECT_STREQ(ending_text, "Thank\x81\x40you!");
     }},
};

class StageLoader : public TempGameFolder, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(StageLoader, LoadsTheWorld)
{
    const LoaderCase& c = GetParam();
    ending_text[0] = '\0';
    std::memset(enemy_kinds, 0, sizeof enemy_kinds);
    for (SpriteAnim& k : enemy_kinds) k.height = 32;
    enemy_kinds[2].height = 48;
    write_file("stg/test.dat", c.file);
    if (c.urawaza) write_file("urawaza.dat", c.urawaza);
    load_stage_file("test.dat");
    EXPECT_EQ(std::filesystem::current_path(), root_);
    EXPECT_EQ(score, 0);
    for (int s = 0; s < MAX_STAGES; s++) expect_packed(s);
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Files, StageLoader, ::testing::ValuesIn(LOADER_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

using StageLoaderFolder = TempGameFolder;

TEST_F(StageLoaderFolder, ReloadReplacesEverythingButTheEndingText)
{
    write_file("stg/one.dat", MAGIC + "2\n" + stage("A1", "A\n") + stage("A2", "a\n") + "end bye\n");
    write_file("stg/two.dat", MAGIC + "5\n" + stage("B1", "C\n") + "\n");
    load_stage_file("one.dat");
    score = 1234;
    ASSERT_STREQ(stages[1].title, "A2");
    load_stage_file("two.dat");
    EXPECT_EQ(score, 0);
    EXPECT_EQ(players[0].lives, 5);
    EXPECT_STREQ(stages[0].title, "B1");
    EXPECT_EQ(map_objs[0][0].home_kind, 2);
    EXPECT_STREQ(stages[1].title, "");
    EXPECT_EQ(enemies[1][0].kind, KIND_NONE);
    EXPECT_EQ(enemies[1][0].hp, 0);
    EXPECT_STREQ(ending_text, "bye");
}

TEST_F(StageLoaderFolder, MissingFileOrFolderGivesEmptyStageZero)
{
    write_file("stg/one.dat", MAGIC + "2\n" + stage("A1", "A\n") + "end bye\n");
    load_stage_file("one.dat");
    load_stage_file("absent.dat");
    EXPECT_STREQ(stages[0].title, "");
    EXPECT_EQ(map_objs[0][0].kind, KIND_NONE);
    EXPECT_EQ(players[0].lives, 10);
    EXPECT_EQ(current_stage, 0);
    EXPECT_EQ(stage_bottom_y, NO_STAGE_BOTTOM);
    std::filesystem::remove_all(root_ / "stg");
    load_stage_file("one.dat");
    EXPECT_STREQ(stages[0].title, "");
    EXPECT_EQ(std::filesystem::current_path(), root_);
}

TEST_F(StageLoaderFolder, NamesMatchInAnyCase)
{
    std::filesystem::rename(root_ / "stg", root_ / "Stg");
    std::filesystem::create_directory(root_ / "Stg" / "Sub");
    write_file("Stg/Sub/One.DAT", MAGIC + "2\n" + stage("A1", "A\n") + stage("A2", "a\n") + "end bye\n");
    write_file("URAWAZA.DAT", "1");
    load_stage_file("sub\\one.dat");
    EXPECT_STREQ(stages[0].title, "A1");
    EXPECT_EQ(current_stage, 1);
}

TEST_F(StageLoaderFolder, RestartRestoresMovedAndRemovedObjects)
{
    write_file("stg/one.dat", MAGIC + "2\n" + stage("A1", "AB\n a\n") + "end bye\n");
    load_stage_file("one.dat");
    map_objs[0][0].kind = KIND_NONE;
    map_objs[0][1].y += 50;
    map_objs[0][5].kind = 25;  // built into a free slot during play
    enemies[0][0].kind = KIND_NONE;
    enemies[0][0].hp = 0;
    enemies[0][0].x = 999;
    setup_stage();
    EXPECT_EQ(map_objs[0][0].kind, 0);
    EXPECT_EQ(map_objs[0][1].y, 32);
    EXPECT_EQ(map_objs[0][5].kind, KIND_NONE);
    EXPECT_EQ(enemies[0][0].hp, 10);
    // Back home, then one step of the settling enemy update: it walks 2 pixels its way.
    EXPECT_EQ(enemies[0][0].x, 32 + (enemies[0][0].facing == 1 ? 2 : -2));
}

}  // namespace
