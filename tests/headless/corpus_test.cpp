// The corpus of recordings kept with the tests (tests/recordings/): the solver's run of every
// shipped stage for each start of its default set (FILE-STAGE-seedS.txt), and sessions played
// by hand in the game (a pause, a character switch, the options screen, the title's menus, a
// game over). Each must replay in pipola-headless to the states it recorded; a change to the
// play code that alters one fails here with the pass where it parts. When the change is meant,
// scripts/make-recordings.sh makes the solver's runs again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path CORPUS = fs::path(PIPOLA_SOURCE_ROOT) / "tests" / "recordings";

std::vector<std::string> recordings()
{
    std::vector<std::string> names;
    for (const char* part : {"solver", "sessions"})
        if (fs::is_directory(CORPUS / part))
            for (const auto& entry : fs::directory_iterator(CORPUS / part))
                if (entry.path().extension() == ".txt") names.push_back(std::string(part) + "/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Corpus, HoldsTheSolversRunsAndTheHandPlayedSessions)
{
    const auto names = recordings();
    const auto count = [&](const char* part) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(part, 0) == 0; });
    };
    EXPECT_GE(count("solver/"), 20 * 16) << "every start of the default set of every stage of def.dat at least";
    for (const char* session : {"sessions/pause.txt", "sessions/switch.txt", "sessions/title.txt", "sessions/gameover.txt", "sessions/options.txt"})
        EXPECT_NE(std::find(names.begin(), names.end(), session), names.end()) << session;
}

class CorpusRecording : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusRecording, ReplaysToEveryStateItRecorded)
{
    test_support::ScratchFolder work("corpus");
    const std::string command = "cd '" + work.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data '" PIPOLA_GAME_DIR "' '" +
                                (CORPUS / GetParam()).string() + "' > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    const std::string err = harness::read_text(work.path() / "err.txt");
    ASSERT_TRUE(WIFEXITED(raw)) << GetParam() << ":\n" << err;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << GetParam() << " does not replay as recorded:\n" << err;
    // Each recording checks its state on the way and at its end.
    EXPECT_NE(harness::read_text(CORPUS / GetParam()).find("\ncheck end "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Recordings, CorpusRecording, ::testing::ValuesIn(recordings()), [](const auto& row) {
    std::string name = row.param.substr(0, row.param.rfind('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
