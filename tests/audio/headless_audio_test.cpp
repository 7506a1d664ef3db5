// The game's audio through pipola-headless: the effect slots, the sound calls and the music
// commands in the dump, and the song looping on the virtual clock through the real window
// procedure.
#include "../support/file_text.h"
#include "audio_fixtures.h"

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace {

using test_support::read_text;

// The strings of a top-level array of strings in the dump, unescaped.
std::vector<std::string> string_array(const std::string& json, const std::string& key)
{
    std::vector<std::string> items;
    size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return {"<no " + key + ">"};
    at += key.size() + 4;
    while (at < json.size()) {
        while (at < json.size() && std::isspace(uint8_t(json[at]))) ++at;
        if (json[at] == ']') break;
        if (json[at] == ',') {
            ++at;
            continue;
        }
        std::string item;
        for (++at; at < json.size() && json[at] != '"'; ++at) {
            if (json[at] == '\\') ++at;
            item += json[at];
        }
        ++at;
        items.push_back(item);
    }
    return items;
}

// The effects array as "slot file copies" lines.
std::vector<std::string> effects(const std::string& json)
{
    size_t begin = json.find("\"effects\":[");
    size_t end = json.find(']', begin);
    std::string text = json.substr(begin, end - begin);
    std::vector<std::string> rows;
    std::regex row(R"re(\{\s*"slot":(\d+),\s*"file":"((?:[^"\\]|\\.)*)",\s*"copies":(\d+)\s*\})re");
    for (std::sregex_iterator it(text.begin(), text.end(), row), stop; it != stop; ++it)
        rows.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
    return rows;
}

class HeadlessAudio : public AudioFolder {
protected:
    int run(const std::string& script, const std::string& options = "")
    {
        std::ofstream(root_ / "s.txt") << script;
        std::string command = "cd '" + root_.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data '" +
                              root_.string() + "' " + options + " s.txt > out.txt 2> err.txt";
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string dump(const char* name) { return read_text(root_ / name); }
};

TEST_F(HeadlessAudio, SlotsCallsAndSongLoopInTheDump)
{
    const char* names[] = {"jump", "st02", "st03", "st05", "coin"};  // st01 and the rest missing
    for (const char* name : names) write(std::string("wav/") + name + ".wav", constant_wave(100));
    write("bgm/pp01.mid", song(96, 144));  // 150 ms
    ASSERT_EQ(run("wait 100\ndump d1.json\nwait 400\ndump d2.json\nclose\n"), 0) << read_text(root_ / "err.txt");

    std::string d1 = dump("d1.json");
    EXPECT_EQ(effects(d1), (std::vector<std::string>{"0 wav\\\\jump.wav 1", "1 wav\\\\st02.wav 1", "2 wav\\\\st03.wav 1",
                                                     "3 wav\\\\st05.wav 1", "4 wav\\\\coin.wav 1"}));
    std::string open = "open \"" + root_.string() + "/bgm\\pp01.mid\" type sequencer alias midi";
    EXPECT_EQ(string_array(d1, "mci"), (std::vector<std::string>{open, "seek midi to start", "play midi notify"}));

    // The title song ran out three times in the next 400 ms and was started over each time;
    // the previous dump's commands are not listed again.
    std::vector<std::string> restart = {"status midi mode", "seek midi to start", "play midi notify"};
    std::vector<std::string> three_restarts;
    for (int i = 0; i < 3; ++i) three_restarts.insert(three_restarts.end(), restart.begin(), restart.end());
    EXPECT_EQ(string_array(dump("d2.json"), "mci"), three_restarts);
}

TEST_F(HeadlessAudio, NoSoundLoadsNothingButStillSendsTheCommands)
{
    write("wav/jump.wav", constant_wave(100));
    write("bgm/pp01.mid", song(96, 144));
    ASSERT_EQ(run("wait 1000\ndump d.json\nclose\n", "--nosound"), 0);
    std::string d = dump("d.json");
    EXPECT_TRUE(effects(d).empty());
    std::vector<std::string> mci = string_array(d, "mci");
    ASSERT_EQ(mci.size(), 3u);  // the song cannot play, so it never ends or restarts
    EXPECT_EQ(mci[2], "play midi notify");
}

}  // namespace
