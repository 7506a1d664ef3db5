// Every shipped stage file, checked the way a level designer would before shipping it: the file
// reads, every stage can be started and finished, and what it names exists.
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

#include "asset_readers.h"
#include "stage_reach.h"

using namespace asset_check;

namespace {

std::vector<std::string> stage_file_names() {
    std::vector<std::string> names{"def.dat"};
    std::ifstream in(game_dir() / "stagelist.dat");
    std::string n;
    while (in >> n)
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    return names;
}

bool exists_case_insensitive(const fs::path& folder, const std::string& name) {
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

bool valid_cp932(const std::string& bytes) {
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

bool solid_kind(char ch) { return ch >= 'A' && ch <= 'Z' && std::string("ELMNSTZ").find(ch) == std::string::npos; }

class StageFileTest : public ::testing::TestWithParam<std::string> {
protected:
    StageFile file = read_stage_file(game_dir() / "stg" / GetParam());
};

TEST_P(StageFileTest, ReadsAsAGameWithAnEndLineInValidCodePage932) {
    EXPECT_TRUE(valid_cp932(file.raw)) << "the file must be code page 932 text";
    EXPECT_NE(file.raw.find("\r\n"), std::string::npos) << "lines end in CR LF";
    ASSERT_TRUE(file.magic);
    EXPECT_GE(file.lives, 1);
    EXPECT_TRUE(file.has_end) << "the stage list must end with the \"end\" line";
    EXPECT_FALSE(file.ending.empty());
    EXPECT_LE(file.ending.size(), 255u);
    EXPECT_GE(file.stages.size(), 1u);
}

TEST_P(StageFileTest, EveryStageNamesExistingPicturesAndMusic) {
    for (size_t s = 0; s < file.stages.size(); ++s) {
        const StageInfo& st = file.stages[s];
        EXPECT_LE(st.title.size(), 255u);
        EXPECT_TRUE(exists_case_insensitive(game_dir() / "bgm", st.music)) << "stage " << s << ": " << st.music;
        EXPECT_TRUE(exists_case_insensitive(game_dir() / "bmp", st.bg_upper)) << "stage " << s << ": " << st.bg_upper;
        EXPECT_TRUE(exists_case_insensitive(game_dir() / "bmp", st.bg_lower)) << "stage " << s << ": " << st.bg_lower;
        EXPECT_TRUE(st.gravity >= 5 && st.gravity <= 7) << "stage " << s;
    }
}

TEST_P(StageFileTest, EveryStageHasAStartOnSolidGroundAGoalAndStaysInTheReadRows) {
    for (size_t s = 0; s < file.stages.size(); ++s) {
        const StageInfo& st = file.stages[s];
        SCOPED_TRACE("stage " + std::to_string(s) + " " + st.title);
        EXPECT_TRUE(st.map_closed) << "the map must end with an \"@\" line within the 90 rows the game reads";
        int starts = 0, goals = 0, objects = 0, enemies = 0, start_c = -1, start_r = -1;
        for (size_t r = 0; r < st.rows.size(); ++r) {
            EXPECT_LE(st.rows[r].size(), 254u) << "row " << r << " is longer than the game reads";
            for (size_t c = 0; c < st.rows[r].size(); ++c) {
                char ch = st.rows[r][c];
                if (ch == '*') ++starts, start_c = int(c), start_r = int(r);
                else if (ch == 'E') ++goals, ++objects;
                else if (ch >= 'a' && ch <= 'z') ++enemies;
                else if (ch >= 'A' && ch <= 'Z') ++objects;
                else EXPECT_EQ(ch, ' ') << "row " << r << " column " << c << " holds an unknown character";
            }
        }
        EXPECT_EQ(starts, 1);
        EXPECT_GE(goals, 1);
        EXPECT_LE(objects, 1000);
        EXPECT_LE(enemies, 70);
        if (start_r >= 0 && start_r + 1 < int(st.rows.size())) {
            const std::string& below = st.rows[size_t(start_r + 1)];
            char ground = size_t(start_c) < below.size() ? below[size_t(start_c)] : ' ';
            EXPECT_TRUE(solid_kind(ground) && ground != 'C' && ground != 'Y') << "no safe ground under the start";
            EXPECT_TRUE(st.rows[size_t(start_r - 1)].size() <= size_t(start_c) || st.rows[size_t(start_r - 1)][size_t(start_c)] == ' ')
                << "the start is walled in";
        } else {
            ADD_FAILURE() << "no ground row under the start";
        }
    }
}

TEST_P(StageFileTest, EveryStageCanBeFinished) {
    for (size_t s = 0; s < file.stages.size(); ++s) {
        const StageInfo& st = file.stages[s];
        ReachResult r = reach_goal(st.rows, st.gravity);
        EXPECT_TRUE(r.goal_reached) << "stage " << s + 1 << ": the goal cannot be reached (explored "
                                    << r.standing_places << " places, got as far as column " << r.furthest_column << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageFileTest, ::testing::ValuesIn(stage_file_names()), [](const auto& info) {
    return fs::path(info.param).stem().string();
});

TEST(StageList, NamesAtLeastFourStageFilesThatFitTheSelectScreen) {
    auto names = stage_file_names();
    std::ifstream in(game_dir() / "stagelist.dat");
    std::vector<std::string> listed;
    std::string n;
    size_t chars = 0;
    while (in >> n) listed.push_back(n), chars += n.size();
    EXPECT_GE(listed.size(), 4u);
    EXPECT_LE(listed.size(), 30u);
    EXPECT_LE(chars, 225u) << "the select screen shows the names in 255 characters with 30 line ends";
    for (auto& l : listed) EXPECT_TRUE(exists_case_insensitive(game_dir() / "stg", l)) << l;
}

TEST(DefaultGame, HasEightStagesUsingEveryKindEveryEnemyAndThreeGravities) {
    StageFile f = read_stage_file(game_dir() / "stg" / "def.dat");
    ASSERT_TRUE(f.magic);
    EXPECT_GE(f.stages.size(), 8u);
    std::set<char> kinds, foes;
    std::set<int> gravities;
    bool japanese = false, english = false;
    for (auto& st : f.stages) {
        gravities.insert(st.gravity);
        for (auto& row : st.rows)
            for (char ch : row) {
                if (ch >= 'A' && ch <= 'Z') kinds.insert(ch);
                if (ch >= 'a' && ch <= 'z') foes.insert(ch);
            }
        for (unsigned char ch : st.title) japanese = japanese || ch >= 0x81;
        for (char ch : st.title) english = english || (ch >= 'a' && ch <= 'z');
    }
    EXPECT_EQ(kinds.size(), 26u) << "every map-object kind A-Z appears";
    EXPECT_EQ(foes, (std::set<char>{'a', 'b', 'c', 'd', 'e', 'f', 'g'}));
    for (int g : {5, 6, 7}) EXPECT_TRUE(gravities.count(g)) << "a stage with gravity " << g;
    EXPECT_TRUE(japanese && english) << "titles in Japanese and in English";
}

}  // namespace
