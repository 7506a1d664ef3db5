// End to end on the built game folder: when the sequencer reports that the title song has
// ended, the window procedure asks for its mode and, finding it stopped, plays it again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game_folder.h"

namespace {

TEST(MusicLoop, TitleSongStartsOverEachTimeItEnds)
{
    const std::string game = PIPOLA_GAME_DIR;
    struct stat info;
    ASSERT_EQ(stat((game + "/bgm/pp01.mid").c_str(), &info), 0) << "no title song in " << game;
    GameFolder work;
    const std::string script = work.path + "/script.txt";
    const std::string dump = work.path + "/after.json";
    {
        std::ofstream out(script);
        // Past the start-up tables (which start the song), then ten minutes of passes.
        out << "wait 100\ndump " << work.path << "/before.json\nstep 50\nwait 600000\ndump " << dump << "\nclose\n";
    }
    const std::string command = game + "/pipola-headless --data " + game + " " + script + " 2>" + work.path + "/err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    // The three commands of one loop, in order.
    const std::size_t status = json.find("\"status midi mode\"");
    ASSERT_NE(status, std::string::npos) << json.substr(json.find("\"mci\""));
    const std::size_t seek = json.find("\"seek midi to start\"", status);
    ASSERT_NE(seek, std::string::npos);
    EXPECT_NE(json.find("\"play midi notify\"", seek), std::string::npos);
    EXPECT_EQ(json.find("close midi"), std::string::npos) << "the song stays open";
}

}  // namespace
