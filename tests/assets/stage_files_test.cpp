// Every shipped stage file, checked the way a level designer would before shipping it: the file
// reads, every stage can be started and finished, and what it names exists.
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

#include "../support/game_data.h"
#include "asset_readers.h"
#include "stage/stage_loader.h"
#include "stage/stage_types.h"
#include "stage/startup_tables.h"
#include "stage/text_reader.h"
#include "stage_reach.h"

using namespace asset_check;

namespace {

std::vector<std::string> stage_file_names()
{
    std::vector<std::string> names{"def.dat"};
    std::ifstream in(test_support::game_data_file("stagelist.dat"));
    std::string n;
    while (in >> n)
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    return names;
}

bool exists_case_insensitive(const fs::path& folder, const std::string& name)
{
    std::string want = name;
    std::transform(want.begin(), want.end(), want.begin(), ::tolower);
    if (!fs::is_directory(folder)) return false;
    for (auto& e : fs::directory_iterator(folder)) {
        std::string have = e.path().filename().string();
        std::transform(have.begin(), have.end(), have.begin(), ::tolower);
        if (have == want) return true;
    }
    return false;
}

bool valid_cp932(const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1)) return false;
    std::string out(bytes.size() * 3 + 8, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t in_left = bytes.size(), out_left = out.size();
    char* dst = out.data();
    size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
    iconv_close(cd);
    return r != size_t(-1) && in_left == 0;
}

// What the game's own loader makes of a stage file: the world tables after reading it, turned
// back into map rows for the checks below.
struct LoadedStage {
    StageRecord record;
    std::vector<std::string> rows;  // rows[r][c]: the object or enemy letter the loader placed
    int objects = 0, enemies = 0;
};
struct LoadedFile {
    int stage_count = 0;
    int32_t lives = -1;
    std::string ending;
    bool has_end = false;
    std::vector<LoadedStage> stages;
};

LoadedFile load_with_game_loader(const fs::path& file)
{
    read_enemy_kinds((game_dir() / "enemy.dat").c_str());  // enemy heights place tall kinds
    LoadedFile out;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return out;
    TextReader in;
    text_reader_open_file(in, f);
    ending_text[0] = 0;
    clear_world();
    out.stage_count = read_stage_text(in, &out.lives);
    std::fclose(f);
    out.ending = ending_text;
    // A full file of 20 stages has no table entry for "end"; its ending text shows it was read.
    out.has_end = out.stage_count < MAX_STAGES ? std::string(stages[out.stage_count].title) == "end" : ending_text[0] != 0;
    for (int s = 0; s < out.stage_count; ++s) {
        LoadedStage st;
        st.record = stages[s];
        auto put = [&](int32_t x, int32_t y, char ch) {
            int c = x / CELL_SIZE, r = (y + CELL_SIZE - 1) / CELL_SIZE;
            if (r < 0 || c < 0) return;
            if (int(st.rows.size()) <= r) st.rows.resize(size_t(r) + 1);
            if (int(st.rows[size_t(r)].size()) <= c) st.rows[size_t(r)].resize(size_t(c) + 1, ' ');
            st.rows[size_t(r)][size_t(c)] = ch;
        };
        for (const MapObj& o : map_objs[s])
            if (o.home_kind != KIND_NONE) put(o.home_x, o.home_y, char('A' + o.home_kind)), ++st.objects;
        for (const EnemyRecord& e : enemies[s])
            if (e.home_kind != KIND_NONE) {
                // home_y is raised for tall kinds; the enemy stands on the bottom of its cell.
                int32_t h = enemy_kinds[e.home_kind].height;
                put(e.home_x, e.home_y + (h > CELL_SIZE ? h - CELL_SIZE : 0), char('a' + e.home_kind)), ++st.enemies;
            }
        if (stages[s].start_scroll_x != 0 || stages[s].start_y != 0)
            put((288 - stages[s].start_scroll_x), stages[s].start_y + 64, '*');
        out.stages.push_back(st);
    }
    return out;
}

bool solid_kind(char ch) { return ch >= 'A' && ch <= 'Z' && std::string("ELMNSTZ").find(ch) == std::string::npos; }

class StageFileTest : public ::testing::TestWithParam<std::string> {
protected:
    fs::path path = game_dir() / "stg" / GetParam();
    StageFile file = read_stage_file(path);  // the bytes, for what the loader does not keep
    LoadedFile loaded = load_with_game_loader(path);
};

TEST_P(StageFileTest, ReadsAsAGameWithAnEndLineInValidCodePage932)
{
    EXPECT_TRUE(valid_cp932(file.raw)) << "the file must be code page 932 text";
    EXPECT_NE(file.raw.find("\r\n"), std::string::npos) << "lines end in CR LF";
    ASSERT_TRUE(file.magic);
    ASSERT_GE(loaded.stage_count, 1) << "the game's loader finds no stage";
    EXPECT_EQ(loaded.stage_count, int(file.stages.size()));
    EXPECT_GE(loaded.lives, 1);
    EXPECT_TRUE(loaded.has_end) << "the stage list must end with the \"end\" line";
    EXPECT_FALSE(loaded.ending.empty()) << "an ending text follows \"end\"";
}

TEST_P(StageFileTest, EveryStageNamesExistingPicturesAndMusic)
{
    for (size_t s = 0; s < loaded.stages.size(); ++s) {
        const StageRecord& st = loaded.stages[s].record;
        EXPECT_TRUE(exists_case_insensitive(game_dir() / "bgm", st.music)) << "stage " << s + 1 << ": " << st.music;
        EXPECT_TRUE(exists_case_insensitive(game_dir() / "bmp", st.bg_upper)) << "stage " << s + 1 << ": " << st.bg_upper;
        EXPECT_TRUE(exists_case_insensitive(game_dir() / "bmp", st.bg_lower)) << "stage " << s + 1 << ": " << st.bg_lower;
        EXPECT_TRUE(st.gravity >= 5 && st.gravity <= 7) << "stage " << s + 1 << " gravity " << st.gravity;
    }
}

TEST_P(StageFileTest, EveryStageHasAStartOnSolidGroundAGoalAndStaysInTheReadRows)
{
    ASSERT_EQ(loaded.stages.size(), file.stages.size());
    for (size_t s = 0; s < loaded.stages.size(); ++s) {
        const LoadedStage& st = loaded.stages[s];
        const StageInfo& text = file.stages[s];
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        // The text: one start marker, the map closed by "@" within the rows the game reads,
        // no row longer than the game takes, nothing but blanks and letters.
        EXPECT_TRUE(text.map_closed) << "the map must end with an \"@\" line within the 90 rows the game reads";
        int markers = 0;
        for (size_t r = 0; r < text.rows.size(); ++r) {
            EXPECT_LE(text.rows[r].size(), 254u) << "row " << r << " is longer than the game reads";
            for (char ch : text.rows[r]) {
                markers += ch == '*';
                EXPECT_TRUE(ch == ' ' || ch == '*' || std::isalpha(static_cast<unsigned char>(ch))) << "row " << r << " holds '" << ch << "'";
            }
        }
        EXPECT_EQ(markers, 1);
        // What the loader placed.
        EXPECT_LE(st.objects, MAX_MAP_OBJS);
        EXPECT_LE(st.enemies, MAX_ENEMIES);
        int goals = 0, start_c = -1, start_r = -1;
        for (size_t r = 0; r < st.rows.size(); ++r)
            for (size_t c = 0; c < st.rows[r].size(); ++c) {
                goals += st.rows[r][c] == 'E';
                if (st.rows[r][c] == '*') start_c = int(c), start_r = int(r);
            }
        EXPECT_GE(goals, 1) << "no goal";
        ASSERT_GE(start_r, 1) << "no start marker";
        auto at = [&](int c, int r) {
            return r >= 0 && r < int(st.rows.size()) && c < int(st.rows[size_t(r)].size()) ? st.rows[size_t(r)][size_t(c)] : ' ';
        };
        char ground = at(start_c, start_r + 1);
        EXPECT_TRUE(solid_kind(ground) && ground != 'C' && ground != 'Y') << "no safe ground under the start";
        EXPECT_EQ(at(start_c, start_r - 1), ' ') << "the start is walled in";
    }
}

TEST_P(StageFileTest, EveryStageCanBeFinished)
{
    for (size_t s = 0; s < loaded.stages.size(); ++s) {
        const LoadedStage& st = loaded.stages[s];
        ReachResult r = reach_goal(st.rows, st.record.gravity);
        EXPECT_TRUE(r.goal_reached) << "stage " << s + 1 << ": the goal cannot be reached (explored "
                                    << r.standing_places << " places, got as far as column " << r.furthest_column << ")";
    }
}

// Blanks in titles and endings are ideographic spaces (code page 932 81 40), which the loader
// keeps inside a token; hyphens standing in for blanks read as a mistake.
TEST_P(StageFileTest, TitlesAndTheEndingWriteTheirBlanksAsIdeographicSpaces)
{
    std::vector<std::string> texts{loaded.ending};
    for (const LoadedStage& st : loaded.stages) texts.push_back(st.record.title);
    bool blank = false;
    for (const std::string& t : texts) {
        EXPECT_EQ(t.find('-'), std::string::npos) << t;
        blank = blank || t.find("\x81\x40") != std::string::npos;
    }
    EXPECT_TRUE(blank) << "no text of the file holds a blank";
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageFileTest, ::testing::ValuesIn(stage_file_names()), [](const auto& row) {
    return fs::path(row.param).stem().string();
});

TEST(StageList, NamesAtLeastFourStageFilesThatFitTheSelectScreen)
{
    auto names = stage_file_names();
    std::ifstream in(test_support::game_data_file("stagelist.dat"));
    std::vector<std::string> listed;
    std::string n;
    size_t chars = 0;
    while (in >> n) listed.push_back(n), chars += n.size();
    EXPECT_GE(listed.size(), 4u);
    EXPECT_LE(listed.size(), 30u);
    EXPECT_LE(chars, 225u) << "the select screen shows the names in 255 characters with 30 line ends";
    for (auto& l : listed) EXPECT_TRUE(exists_case_insensitive(game_dir() / "stg", l)) << l;
}

TEST(DefaultGame, HasTwentyStagesUsingEveryKindEveryEnemyAndThreeGravities)
{
    LoadedFile f = load_with_game_loader(game_dir() / "stg" / "def.dat");
    EXPECT_EQ(f.stage_count, MAX_STAGES);
    std::set<char> kinds, foes;
    std::set<int> gravities;
    bool japanese = false, english = false;
    for (auto& st : f.stages) {
        gravities.insert(st.record.gravity);
        for (auto& row : st.rows)
            for (char ch : row) {
                if (ch >= 'A' && ch <= 'Z') kinds.insert(ch);
                if (ch >= 'a' && ch <= 'z') foes.insert(ch);
            }
        for (const char* p = st.record.title; *p; ++p) {
            japanese = japanese || static_cast<unsigned char>(*p) >= 0x81;
            english = english || (*p >= 'a' && *p <= 'z');
        }
    }
    EXPECT_EQ(kinds.size(), 26u) << "every map-object kind A-Z appears";
    EXPECT_EQ(foes, (std::set<char>{'a', 'b', 'c', 'd', 'e', 'f', 'g'}));
    for (int g : {5, 6, 7}) EXPECT_TRUE(gravities.count(g)) << "a stage with gravity " << g;
    EXPECT_TRUE(japanese && english) << "titles in Japanese and in English";
    EXPECT_NE(f.ending.find("Thank\x81\x40"
                            "you\x81\x40"
                            "for\x81\x40"
                            "playing!"),
              std::string::npos)
        << f.ending;
    // Each stage has a backdrop of its own.
    std::set<std::string> backdrops;
    for (auto& st : f.stages) backdrops.insert(std::string(st.record.bg_upper) + "+" + st.record.bg_lower);
    EXPECT_EQ(backdrops.size(), f.stages.size());
}

}  // namespace
