// A session played in pipola (on SDL's dummy video and audio drivers, so no screen is needed)
// and its recording replayed in pipola-headless must end in the same state.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/file_text.h"
#include "../support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using test_support::read_text;

class Recording : public ::testing::Test {
protected:
    // Plays pipola with the options for `seconds`, then ends it as a desktop would (SIGTERM).
    // With a file_limit the game may write no file past that many bytes, as on a full disk.
    int play(const std::string& options, double seconds, long long file_limit = -1)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        return run_game(
            options, [&] { return std::chrono::steady_clock::now() >= until; }, SIGTERM, file_limit);
    }

    // Runs pipola in the scratch folder until `done` says so (30 s at most), then sends it
    // `signal`. A game that has not ended 20 s later is killed, and the status is then -1. What
    // it says on standard error lands in err_ (through a pipe, which no file limit stops).
    int run_game(const std::string& options, const std::function<bool()>& done, int signal, long long file_limit = -1)
    {
        int err_pipe[2];
        if (pipe(err_pipe) != 0) return -2;
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(126);
            dup2(err_pipe[1], 2);
            close(err_pipe[0]);
            close(err_pipe[1]);
            dup2(open("/dev/null", O_WRONLY), 1);
            setenv("HOME", dir_.c_str(), 1);
            setenv("XDG_CONFIG_HOME", "", 1);
            setenv("XDG_DATA_HOME", "", 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (file_limit >= 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<std::string> words{PIPOLA_GAME_DIR "/pipola"};
            std::istringstream split(options);
            for (std::string w; split >> w;) words.push_back(w);
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(err_pipe[1]);
        fcntl(err_pipe[0], F_SETFL, O_NONBLOCK);
        err_.clear();
        auto drain = [&] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(err_pipe[0], buffer, sizeof buffer)) > 0;) err_.append(buffer, static_cast<std::size_t>(n));
        };
        auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
        for (int i = 0; i < 600 && !done(); ++i) {
            drain();
            pause();
        }
        kill(pid, signal);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 400 && !ended; ++i) {
            drain();
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) pause();
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        drain();
        close(err_pipe[0]);
        if (!ended) return -1;
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WEXITSTATUS(status);
    }

    int replay(const std::string& script)
    {
        const std::string command = "cd '" + dir_.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data '" PIPOLA_GAME_DIR "' " + script + " > replay-out.txt 2> replay-err.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string err_;
    test_support::ScratchFolder scratch_{"record"};
    const fs::path dir_ = scratch_.path();
};

TEST_F(Recording, ReplaysToTheSameStateInTheHarness)
{
    // Play begins at once, so enemies walk, timers run and the generator is used.
    fs::create_directory(dir_ / "rec");
    ASSERT_EQ(play("--record rec/s.txt --stage def.dat:2 --seed 4242", 2.0), 0) << err_;
    const std::string script = read_text(dir_ / "rec/s.txt");
    EXPECT_NE(script.find("\nseed 4242\n"), std::string::npos) << script.substr(0, 300);
    EXPECT_NE(script.find("\nstage def.dat:2\n"), std::string::npos);
    EXPECT_NE(script.find("\nclose\n"), std::string::npos) << "the SIGTERM is part of the session";
    // It names what it was made with and the states it went through.
    EXPECT_NE(script.find("\nversion "), std::string::npos);
    EXPECT_NE(script.find(" stg/def.dat\n"), std::string::npos);
    EXPECT_NE(script.find(" pal.bmp\n"), std::string::npos);
    EXPECT_NE(script.find("\ncheckfields "), std::string::npos);
    EXPECT_TRUE(std::regex_search(script, std::regex("\ncheck [0-9]+ "))) << "a second of play is checked";
    EXPECT_NE(script.find("\ncheck end "), std::string::npos);
    const std::string state = read_text(dir_ / "rec/s.txt.json");
    EXPECT_NE(state.find("\"game_state\":3"), std::string::npos);

    ASSERT_EQ(replay("rec/s.txt"), 0) << read_text(dir_ / "replay-err.txt");
    EXPECT_EQ(read_text(dir_ / "s.txt.replay.json"), state);
}

// A session played on a settings file of the player's own replays the same from the default
// settings the harness starts on: the recording carries the settings that differ.
TEST_F(Recording, CarriesTheSettingsItStartedOn)
{
    fs::create_directories(dir_ / ".config" / "pipola");
    std::ofstream(dir_ / ".config" / "pipola" / "pipola.conf") << "# mine\nmusic_volume = 50\nkey_jump = S\nshow_fps = no\n";
    ASSERT_EQ(play("--record s.txt --seed 77", 2.0), 0) << err_;
    const std::string script = read_text(dir_ / "s.txt");
    for (const char* line : {"\nsetting music_volume = 50\n", "\nsetting key_jump = S\n", "\nsetting show_fps = no\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << script.substr(0, 400);
    EXPECT_EQ(script.find("setting effects_volume"), std::string::npos) << "a setting at its default is left out";
    // The replay runs elsewhere, where that settings file is not found.
    fs::remove_all(dir_ / ".config");
    ASSERT_EQ(replay("s.txt"), 0) << read_text(dir_ / "replay-err.txt");
    EXPECT_EQ(read_text(dir_ / "s.txt.replay.json"), read_text(dir_ / "s.txt.json"));
}

TEST_F(Recording, IntoAFolderThatCannotBeWrittenTheGameStillRuns)
{
    EXPECT_EQ(play("--record /proc/pipola/s.txt", 1.0), 0);
    const std::string& err = err_;
    EXPECT_NE(err.find("pipola: cannot record into /proc/pipola/s.txt: "), std::string::npos) << err;
    EXPECT_NE(err.find("the game runs without recording"), std::string::npos);
    // It ran to its title and wrote its report as always.
    EXPECT_TRUE(fs::exists(fs::path(PIPOLA_GAME_DIR) / "report.txt"));
}

// What lies at a recording's names before the game starts: a link planted at either name is
// replaced, never written through; a folder in either place refuses the recording before
// anything is touched.
struct PlantedRow {
    const char* name;
    const char* at;  // under rec/
    bool folder;  // a folder, else a link to ../outside.txt
};

class RecordingOverSomethingPlanted : public Recording, public ::testing::WithParamInterface<PlantedRow> {};

TEST_P(RecordingOverSomethingPlanted, NeverWritesThroughItNorLosesAnOldRecording)
{
    const PlantedRow& row = GetParam();
    fs::create_directory(dir_ / "rec");
    std::ofstream(dir_ / "outside.txt") << "precious";
    std::ofstream(dir_ / "rec/s.txt") << "an earlier recording";
    const fs::path planted = dir_ / "rec" / row.at;
    fs::remove(planted);
    if (row.folder)
        fs::create_directory(planted);
    else
        fs::create_symlink("../outside.txt", planted);

    ASSERT_EQ(play("--record rec/s.txt --stage def.dat:1", 1.0), 0) << err_;
    const std::string& err = err_;
    EXPECT_EQ(read_text(dir_ / "outside.txt"), "precious");
    if (row.folder) {
        EXPECT_NE(err.find("pipola: cannot record into " + planted.string() + ": a folder is in its place; the game runs without recording"),
                  std::string::npos)
            << err;
        EXPECT_TRUE(fs::is_directory(planted));
        if (std::string(row.at) != "s.txt") {
            EXPECT_EQ(read_text(dir_ / "rec/s.txt"), "an earlier recording");
        }
    } else {
        EXPECT_EQ(err.find("record"), std::string::npos) << err;
        EXPECT_FALSE(fs::is_symlink(planted));
        EXPECT_NE(read_text(dir_ / "rec/s.txt").find("\nstage def.dat:1\n"), std::string::npos);
        EXPECT_NE(read_text(dir_ / "rec/s.txt.json").find("\"game_state\":"), std::string::npos);
    }
    // Nothing but the recording's own files is left in the folder.
    for (const auto& entry : fs::directory_iterator(dir_ / "rec")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "s.txt" || name == "s.txt.json") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Planted, RecordingOverSomethingPlanted,
                         ::testing::Values(PlantedRow{"LinkAtTheScript", "s.txt", false}, PlantedRow{"LinkAtTheState", "s.txt.json", false},
                                           PlantedRow{"FolderAtTheScript", "s.txt", true},
                                           PlantedRow{"FolderAtTheState", "s.txt.json", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// A disk that fills up: the game may write no file past a size. The
// recording stops, and the game still closes when asked; the state file holds the final state
// or is not there.
struct FullDiskRow {
    const char* name;
    long long bytes;
    bool script_fits;
};

class RecordingOnAFullDisk : public Recording, public ::testing::WithParamInterface<FullDiskRow> {};

TEST_P(RecordingOnAFullDisk, StopsAndTheGameStillCloses)
{
    const FullDiskRow& row = GetParam();
    fs::create_directory(dir_ / "rec");
    std::ofstream(dir_ / "rec/s.txt") << "an earlier recording";
    ASSERT_EQ(play("--record rec/s.txt --stage def.dat:1", 1.5, row.bytes), 0)
        << "the SIGTERM ends the game: " << err_;
    const std::string& err = err_;
    EXPECT_FALSE(fs::exists(dir_ / "rec/s.txt.json")) << "no state file, rather than a broken one";
    EXPECT_NE(err.find("could not write " + (dir_ / "rec/s.txt.json").string()), std::string::npos) << err;
    const std::string script = read_text(dir_ / "rec/s.txt");
    if (row.script_fits) {
        EXPECT_NE(script.find("\nclose\n"), std::string::npos) << script;
        ASSERT_EQ(replay("rec/s.txt"), 0) << read_text(dir_ / "replay-err.txt");
    } else {
        EXPECT_NE(err.find("pipola: could not write the recording " + (dir_ / "rec/s.txt").string() + ": "), std::string::npos) << err;
        EXPECT_NE(err.find("; the recording stops here"), std::string::npos) << err;
        EXPECT_EQ(script, "an earlier recording") << "the old recording is kept when the new one could not begin";
    }
    for (const auto& entry : fs::directory_iterator(dir_ / "rec")) EXPECT_EQ(entry.path().filename(), "s.txt");
}

INSTANTIATE_TEST_SUITE_P(Limits, RecordingOnAFullDisk,
                         ::testing::Values(FullDiskRow{"NothingFits", 0, false}, FullDiskRow{"TheScriptFitsTheStateDoesNot", 16384, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// A recorder killed at any moment leaves a script that replays to within a second of where it
// was cut, and no state file (there is no final state).
TEST_F(Recording, KilledMidSessionLeavesAScriptThatReplays)
{
    fs::create_directory(dir_ / "rec");
    // Killed once the first second of play is written out (no key is pressed, so nothing
    // comes after the start-up's "wait 0" before that).
    const auto first_second_written = [&] {
        const std::string text = read_text(dir_ / "rec/s.txt");
        const std::size_t start = text.find("\nwait 0\n");
        return start != std::string::npos && text.size() > start + 8;
    };
    run_game("--record rec/s.txt --stage def.dat:2 --seed 77", first_second_written, SIGKILL);
    EXPECT_FALSE(fs::exists(dir_ / "rec/s.txt.json"));
    const std::string script = read_text(dir_ / "rec/s.txt");
    EXPECT_EQ(script.find("# the game closed here"), std::string::npos) << script;
    ASSERT_EQ(replay("rec/s.txt"), 0) << read_text(dir_ / "replay-err.txt");
    const std::string state = read_text(dir_ / "s.txt.replay.json");
    const std::size_t at = state.find("\"time_ms\":");
    ASSERT_NE(at, std::string::npos) << state.substr(0, 200);
    EXPECT_GE(std::stol(state.substr(at + 10)), 100000 + 900) << "the replay reaches the first second written";
}

}  // namespace
