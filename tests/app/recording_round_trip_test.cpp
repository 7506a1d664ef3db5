// A session played in pipola (on SDL's dummy video and audio drivers, so no screen is needed)
// and its recording replayed in pipola-headless must end in the same state.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Recording : public ::testing::Test {
protected:
    // Plays pipola with the options for `seconds`, then ends it as a desktop would (SIGTERM).
    int play(const std::string& options, double seconds)
    {
        const std::string command = "cd '" + dir_.string() + "' && env HOME='" + dir_.string() +
                                    "' XDG_CONFIG_HOME= XDG_DATA_HOME= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" PIPOLA_GAME_DIR
                                    "/pipola' " +
                                    options + " > out.txt 2> err.txt & pid=$!; sleep " + std::to_string(seconds) +
                                    "; kill -TERM $pid; wait $pid";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    int replay(const std::string& script)
    {
        const std::string command = "cd '" + dir_.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data '" PIPOLA_GAME_DIR "' " + script + " > replay-out.txt 2> replay-err.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    test_support::ScratchFolder scratch_{"record"};
    const fs::path dir_ = scratch_.path();
};

TEST_F(Recording, ReplaysToTheSameStateInTheHarness)
{
    // Play begins at once, so enemies walk, timers run and the generator is used.
    fs::create_directory(dir_ / "rec");
    ASSERT_EQ(play("--record rec/s.txt --stage def.dat:2 --seed 4242", 2.0), 0) << read(dir_ / "err.txt");
    const std::string script = read(dir_ / "rec/s.txt");
    EXPECT_NE(script.find("\nseed 4242\n"), std::string::npos) << script.substr(0, 300);
    EXPECT_NE(script.find("\nstage def.dat:2\n"), std::string::npos);
    EXPECT_NE(script.find("\nclose\n"), std::string::npos) << "the SIGTERM is part of the session";
    const std::string state = read(dir_ / "rec/s.txt.json");
    EXPECT_NE(state.find("\"game_state\":3"), std::string::npos);

    ASSERT_EQ(replay("rec/s.txt"), 0) << read(dir_ / "replay-err.txt");
    EXPECT_EQ(read(dir_ / "s.txt.replay.json"), state);
}

TEST_F(Recording, IntoAFolderThatCannotBeWrittenTheGameStillRuns)
{
    EXPECT_EQ(play("--record /proc/pipola/s.txt", 1.0), 0);
    const std::string err = read(dir_ / "err.txt");
    EXPECT_NE(err.find("pipola: cannot record into /proc/pipola/s.txt: "), std::string::npos) << err;
    EXPECT_NE(err.find("the game runs without recording"), std::string::npos);
    // It ran to its title and wrote its report as always.
    EXPECT_TRUE(fs::exists(fs::path(PIPOLA_GAME_DIR) / "report.txt"));
}

}  // namespace
