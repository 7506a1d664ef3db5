// End to end: pipola-headless starts the game, takes a screenshot of the loading notice and
// closes it. The screenshot's top-left corner is compared with a golden 8-bit picture kept
// beside this test, and the rest must be black; PIPOLA_UPDATE_GOLDENS=1 rewrites the golden
// after a deliberate change.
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

// The corner of the screen that the golden holds, a little larger than the notice.
constexpr int CROP_W = 168;
constexpr int CROP_H = 24;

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

    // The notice lies in the top-left corner; the golden holds that corner and the rest of
    // the screen must be colour 0.
    int lit_outside = 0;
    int first_outside = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if ((x >= CROP_W || y >= CROP_H) && image.indices[std::size_t(y) * 640 + x] != 0) {
                if (first_outside < 0) first_outside = y * 640 + x;
                ++lit_outside;
            }
    EXPECT_EQ(lit_outside, 0) << "first at (" << first_outside % 640 << ", " << first_outside / 640 << ")";
    std::vector<uint8_t> corner;
    for (int y = 0; y < CROP_H; ++y)
        for (int x = 0; x < CROP_W; ++x) corner.push_back(image.indices[std::size_t(y) * 640 + x]);

    const std::string golden_path = std::string(PIPOLA_TEST_SOURCE_DIR) + "/golden/now_loading.bmp";
    const char* update = std::getenv("PIPOLA_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_EQ(image.table.size(), 256u);
        ASSERT_TRUE(test_bmp::write(golden_path, test_bmp::encode(CROP_W, CROP_H, image.table.data(), corner)));
        GTEST_SKIP() << "rewrote " << golden_path;
    }
    platform::Image golden;
    ASSERT_TRUE(platform::bmp_load_file(golden_path, golden)) << golden_path << " (PIPOLA_UPDATE_GOLDENS=1 makes it)";
    ASSERT_EQ(golden.width, CROP_W);
    ASSERT_EQ(golden.height, CROP_H);
    int differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < corner.size(); ++i) {
        if (corner[i] == golden.indices[i]) continue;
        if (first < 0) first = static_cast<int>(i);
        ++differing;
    }
    EXPECT_EQ(differing, 0) << "first at (" << first % CROP_W << ", " << first / CROP_W << ")";
    ASSERT_GE(image.table.size(), 2u);
    EXPECT_EQ(image.table[1], (platform::PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(image.table[0], (platform::PaletteEntry{0, 0, 0, 0}));
}

}  // namespace
