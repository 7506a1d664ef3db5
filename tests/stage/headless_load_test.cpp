// The whole road from start-up to a loaded stage in pipola-headless: the start-up tables,
// the title's start item loading "def.dat", "urawaza.dat" picking the stage, and the dump.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_game_folder.h"

namespace {

using HeadlessLoad = TempGameFolder;

TEST_F(HeadlessLoad, TitleStartLoadsDefDatIntoTheDump)
{
    const std::string exe = std::string(PIPOLA_GAME_DIR) + "/pipola-headless";
    ASSERT_TRUE(std::filesystem::exists(exe)) << "pipola-headless is not built";
    write_file("enemy.dat", "a 0,0 3,8 32,32\r\nc 0,96 3,6 48,48\r\n@\r\n");
    write_file("obj.dat", "A 0,0\r\nB 32,0\r\n@\r\n");
    write_file("stagelist.dat", "def.dat\r\nother.dat");
    write_file("urawaza.dat", "1\r\n");
    write_file("stg/def.dat",
               "PIPOLA-STAGE-VER_1.00\r\n4\r\n"
               "Hill song.mid up.bmp low.bmp 1\r\n  *\r\nAAA\r\n@\r\n"
               "Cave cave.mid u2.bmp l2.bmp 2\r\n\r\n *  c\r\nBBBBB\r\n@\r\n"
               "end\r\nBye\r\n");
    write_file("script.txt", "wait 300\ndown Z\nwait 100\nup Z\nwait 100\ndump out.json\n");
    const std::string command = exe + " --data . --nosound script.txt > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(root_ / "out.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string dump = text.str();
    for (const char* want : {
             "\"game_state\":3",
             "\"current_stage\":1",
             "\"score\":0",
             "\"stage_bottom_y\":96",
             "\"scroll_x\":256",
             "\"ending_text\":\"Bye\"",
             "\"title\":\"Cave\"",
             "\"music\":\"cave.mid\"",
             "\"start_y\":0",
             "\"title\":\"end\"",
             "\"other.dat\"",
             "\"lives\":4",
             "\"home_x\":128,",
             "\"home_y\":48,",  // the 48-high enemy stands on its cell
             "\"src_x\":0,\"width\":48,\"src_y\":96,\"height\":48,\"last_frame\":3,\"frame_ticks\":6",
         })
        EXPECT_NE(dump.find(want), std::string::npos) << want;
}

}  // namespace
