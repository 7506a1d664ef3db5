#include "audio/mci.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "audio_fixtures.h"
#include "platform/window.h"

namespace {

std::vector<std::string> sent;
void record(const char* command) { sent.emplace_back(command); }

class Music : public AudioFolder {
protected:
    void SetUp() override
    {
        AudioFolder::SetUp();
        write("bgm/short.mid", song(48, 96));  // 100 ms
        write("bgm/long.mid", song(480, 960));  // 1000 ms
        previous_observer_ = mci_command_observer;
        mci_command_observer = record;
        ASSERT_EQ(sound_init(), 1);
        music_init();
        sent.clear();
    }
    void TearDown() override
    {
        music_close();
        sound_shutdown();
        mci_command_observer = previous_observer_;
        AudioFolder::TearDown();
    }
    static void advance(uint32_t ms) { platform::headless::advance_time(ms); }
    static std::string mode()
    {
        char reply[32] = "?";
        mci_send_string("status midi mode", reply, sizeof reply);
        sent.pop_back();
        return reply;
    }
    // The main loop's message pump as far as the music sees it; returns the notification
    // codes it handed on.
    static std::vector<uintptr_t> pump()
    {
        std::vector<uintptr_t> codes;
        platform::Message msg;
        while (platform::peek_message(msg, true)) {
            if (msg.code != MM_MCINOTIFY) continue;
            codes.push_back(msg.wparam);
            music_notified(msg.wparam);
        }
        return codes;
    }
    std::string open_command(const char* file) const
    {
        return "open \"" + std::string(program_folder()) + file + "\" type sequencer alias midi";
    }
    void (*previous_observer_)(const char*) = nullptr;
};

using Commands = std::vector<std::string>;

TEST_F(Music, FlagAndCommandsThroughPlayPauseResumeStop)
{
    music_play("bgm\\long.mid");
    EXPECT_EQ(music_on, 1);
    EXPECT_EQ(sent, (Commands{open_command("bgm\\long.mid"), "seek midi to start", "play midi notify"}));
    EXPECT_EQ(mode(), "playing");

    sent.clear();
    music_toggle_pause();
    EXPECT_EQ(music_on, 0);
    EXPECT_EQ(mode(), "paused");
    advance(2000);  // a paused song does not run out
    EXPECT_EQ(mode(), "paused");
    music_toggle_pause();
    EXPECT_EQ(music_on, 1);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(sent, (Commands{"pause midi", "resume midi"}));

    sent.clear();
    music_stop();
    EXPECT_EQ(music_on, 0);
    music_stop();  // already off: nothing sent
    EXPECT_EQ(sent, (Commands{"stop midi", "close midi"}));
    EXPECT_EQ(mode(), "");  // no device open: the query fails with an empty reply

    sent.clear();
    music_close();
    EXPECT_EQ(music_on, 0);
    EXPECT_EQ(sent, (Commands{"stop midi", "close midi"}));
    EXPECT_TRUE(pump().size() <= 1);  // at most the aborted play's notice
}

TEST_F(Music, SongThatEndsStartsAgainFromItsStart)
{
    music_play("bgm\\short.mid");
    advance(99);
    EXPECT_TRUE(pump().empty());
    EXPECT_EQ(mode(), "playing");
    sent.clear();
    advance(2);
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUCCESSFUL}));
    EXPECT_EQ(sent, (Commands{"status midi mode", "seek midi to start", "play midi notify"}));
    EXPECT_EQ(mode(), "playing");
    // And again, a full song length after the restart.
    advance(98);
    EXPECT_TRUE(pump().empty());
    advance(3);
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUCCESSFUL}));
    EXPECT_EQ(mode(), "playing");
}

TEST_F(Music, ReplacedSongsNoticeRestartsNothing)
{
    music_play("bgm\\short.mid");
    advance(50);
    music_play("bgm\\long.mid");
    sent.clear();
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_ABORTED}));
    advance(100);
    EXPECT_TRUE(pump().empty());
    EXPECT_TRUE(sent.empty());
    advance(850);  // the long song started 1000 ms ago, 50 ms into the short one
    EXPECT_TRUE(pump().empty());
    advance(51);
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUCCESSFUL}));
}

TEST_F(Music, SongPausedAndResumedStillLoops)
{
    // The pause holds the song and its pending notice; the song ends a pause's length later.
    music_play("bgm\\long.mid");
    advance(300);
    music_toggle_pause();
    advance(5000);
    EXPECT_TRUE(pump().empty());
    music_toggle_pause();
    advance(699);
    EXPECT_TRUE(pump().empty());
    sent.clear();
    advance(2);
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUCCESSFUL}));
    EXPECT_EQ(sent, (Commands{"status midi mode", "seek midi to start", "play midi notify"}));
}

TEST_F(Music, NoticeWhilePausedRestartsNothing)
{
    music_play("bgm\\short.mid");
    advance(101);
    music_toggle_pause();  // the song ended just before the pause
    sent.clear();
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUCCESSFUL}));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(mode(), "stopped");
}

TEST_F(Music, NoticeWhenAnotherSongPlaysRestartsNothing)
{
    music_play("bgm\\short.mid");
    advance(101);
    music_play("bgm\\long.mid");  // the old song's success notice is still in the queue
    sent.clear();
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUCCESSFUL}));
    EXPECT_EQ(sent, (Commands{"status midi mode"}));  // "playing": no restart
    EXPECT_EQ(mode(), "playing");
}

// Opening a song while another is open and playing takes its place without a close in
// between: the old song's pending notice is aborted and nothing of it plays on.
TEST_F(Music, OpeningOverAPlayingSongAbortsItsNotice)
{
    ASSERT_EQ(mci_send_string(open_command("bgm\\long.mid").c_str(), nullptr, 0), 0);
    ASSERT_EQ(mci_send_string("play midi notify", nullptr, 0), 0);
    ASSERT_EQ(mci_send_string(open_command("bgm\\short.mid").c_str(), nullptr, 0), 0);
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_ABORTED}));
    EXPECT_EQ(mode(), "stopped");
    advance(2000);
    EXPECT_TRUE(pump().empty());
}

TEST_F(Music, PlayingAgainSupersedesThePendingNotice)
{
    music_play("bgm\\long.mid");
    mci_send_string("play midi notify", nullptr, 0);
    EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUPERSEDED}));
}

TEST_F(Music, EmptySongLoopsOncePerPassWithoutHangingThePump)
{
    write("bgm/empty.mid", song(0, 0));
    music_play("bgm\\empty.mid");
    EXPECT_TRUE(pump().empty());  // no time has passed: the song has not ended yet
    for (int pass = 0; pass < 3; ++pass) {
        advance(1);
        EXPECT_EQ(pump(), (std::vector<uintptr_t>{MCI_NOTIFY_SUCCESSFUL}));
    }
}

TEST_F(Music, MissingOrBrokenSongFailsSilently)
{
    write("bgm/broken.mid", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01});
    for (const char* file : {"bgm\\missing.mid", "bgm\\broken.mid"}) {
        music_play(file);
        EXPECT_EQ(music_on, 1);
        EXPECT_EQ(mode(), "");
        advance(5000);
        EXPECT_TRUE(pump().empty()) << file;
        music_stop();
    }
}

TEST_F(Music, SongPlaysFromAProgramFolderNearlyAsLongAsItsBuffer)
{
    // 226 characters of folder: the open command grows past 256 bytes.
    std::filesystem::path deep = root_ / std::string(200, 'd');
    std::filesystem::create_directories(deep / "bgm");
    std::filesystem::copy_file(root_ / "bgm/long.mid", deep / "bgm/long.mid");
    platform::set_program_folder(deep.string());
    ASSERT_LT(std::string(program_folder()).size(), size_t(PROGRAM_FOLDER_SIZE));
    music_play("bgm\\long.mid");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), open_command("bgm\\long.mid"));
    EXPECT_EQ(mode(), "playing");
}

// The program folder is native text and the song's name code page 932: a folder of any name
// opens its songs, and the command shows it with each '"' doubled inside the quotes.
struct SongFolder {
    const char* name;
    const char* folder;
    const char* song;  // as a stage file gives it
    const char* song_on_disk;
};

void PrintTo(const SongFolder& c, std::ostream* os) { *os << c.name; }

class MusicFolder : public Music, public ::testing::WithParamInterface<SongFolder> {};

TEST_P(MusicFolder, OpensAndLoopsTheSong)
{
    const SongFolder& c = GetParam();
    const std::filesystem::path folder = root_ / c.folder;
    std::filesystem::create_directories(folder / "bgm");
    std::filesystem::copy_file(root_ / "bgm/short.mid", folder / "bgm" / c.song_on_disk);
    platform::set_program_folder(folder.string());
    const std::string name = std::string("bgm\\") + c.song;
    music_play(name.c_str());
    std::string quoted;
    for (char ch : std::string(program_folder()) + name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "open \"" + quoted + "\" type sequencer alias midi");
    EXPECT_EQ(mode(), "playing");
    advance(150);
    pump();
    EXPECT_EQ(mode(), "playing") << "started again at its end";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, MusicFolder,
    ::testing::Values(
        SongFolder{"Ascii", "game", "short.mid", "short.mid"},
        SongFolder{"Japanese", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", "short.mid", "short.mid"},
        SongFolder{"Accented", "jos\xC3\xA9", "SHORT.MID", "short.mid"},
        SongFolder{"QuotesAndBlanks", "a \"quoted\" game", "short.mid", "short.mid"},
        SongFolder{"Backslash", "back\\slash", "short.mid", "short.mid"},
        // A Japanese song name (曲.mid) in code page 932 inside a folder of accented letters.
        SongFolder{"JapaneseSongName", "caf\xC3\xA9", "\x8B\xC8.mid", "\xE6\x9B\xB2.mid"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Music, SongNameLeavingItsFolderOpensNothing)
{
    write("outside.mid", song(48, 96));
    std::filesystem::create_directories(root_ / "game/bgm");
    platform::set_program_folder((root_ / "game").string());
    music_play("bgm\\..\\..\\outside.mid");
    EXPECT_EQ(sent.size(), 3u) << "the commands go out as for a missing song";
    EXPECT_EQ(mode(), "") << "no song is open";
}

TEST_F(Music, CommandsAnswerAsTheSequencerDoes)
{
    struct Case {
        std::string command;
        bool ok;
        const char* reply;
    };
    write("bgm/Mixed Case.MID", song(48, 96));
    const Case cases[] = {
        {"status midi mode", false, ""},
        {"play midi notify", false, ""},
        {"open \"" + std::string(program_folder()) + "bgm\\mixed case.mid\" type sequencer alias midi", true, ""},
        {"status midi mode", true, "stopped"},
        {"STATUS MIDI MODE", true, "stopped"},
        {"status other mode", false, ""},
        {"seek midi to end", false, ""},
        {"play midi", true, ""},
        {"status midi mode", true, "playing"},
        {"pause midi", true, ""},
        {"status midi mode", true, "paused"},
        {"resume midi", true, ""},
        {"stop midi", true, ""},
        {"status midi mode", true, "stopped"},
        {"fly midi", false, ""},
        {"open \"unterminated type sequencer alias midi", false, ""},
        {"close midi", true, ""},
        {"close midi", false, ""},
    };
    for (const Case& c : cases) {
        char reply[32] = "junk";
        int result = mci_send_string(c.command.c_str(), reply, sizeof reply);
        EXPECT_EQ(result == 0, c.ok) << c.command;
        EXPECT_STREQ(reply, c.reply) << c.command;
    }
    // A reply longer than its buffer is cut and still terminated.
    std::string open = "open \"" + std::string(program_folder()) + "bgm\\short.mid\" alias midi";
    ASSERT_EQ(mci_send_string(open.c_str(), nullptr, 0), 0);
    mci_send_string("play midi", nullptr, 0);
    char tiny[3] = {'x', 'x', 'x'};
    mci_send_string("status midi mode", tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "pl");
}

}  // namespace
