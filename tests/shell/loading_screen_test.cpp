// End to end: pipola-headless starts the game, takes a screenshot of the loading notice and
// closes it. The screenshot is compared with a golden 8-bit picture kept beside this test;
// PIPOLA_UPDATE_GOLDENS=1 rewrites the golden after a deliberate change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_folder.h"
#include "platform/bmp.h"

namespace {

std::vector<uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(LoadingScreen, MatchesTheGolden)
{
    GameFolder folder;
    const std::string script = folder.path + "/script.txt";
    const std::string shot = folder.path + "/loading.bmp";
    {
        std::ofstream out(script);
        out << "wait 0\nshot " << shot << "\nclose\n";
    }
    const std::string command = std::string(PIPOLA_GAME_DIR) + "/pipola-headless --nosound --data " + folder.path + " " +
                                script + " 2>" + folder.path + "/stderr.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::vector<uint8_t> bytes = read_bytes(shot);
    platform::Image image;
    ASSERT_TRUE(platform::bmp_decode(bytes, image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    ASSERT_TRUE(image.indexed);

    const std::string golden_path = std::string(PIPOLA_TEST_SOURCE_DIR) + "/golden/now_loading.bmp";
    const char* update = std::getenv("PIPOLA_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(golden_path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
        GTEST_SKIP() << "rewrote " << golden_path;
    }
    platform::Image golden;
    ASSERT_TRUE(platform::bmp_load_file(golden_path, golden)) << golden_path << " (PIPOLA_UPDATE_GOLDENS=1 makes it)";
    ASSERT_EQ(golden.indices.size(), image.indices.size());
    int differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        if (image.indices[i] == golden.indices[i]) continue;
        if (first < 0) first = static_cast<int>(i);
        ++differing;
    }
    EXPECT_EQ(differing, 0) << "first at (" << first % 640 << ", " << first / 640 << ")";
    ASSERT_GE(image.table.size(), 2u);
    EXPECT_EQ(image.table[1], (platform::PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(image.table[0], (platform::PaletteEntry{0, 0, 0, 0}));
}

}  // namespace
