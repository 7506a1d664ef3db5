// The data is built, not stored: the generator must give the same bytes from the same sources,
// and what lies in the game folder must be what the committed sources give.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "../support/scratch_folder.h"
#include "asset_readers.h"

using namespace asset_check;

namespace {

fs::path generator() { return game_dir().parent_path() / "tools" / "pipola-assetgen"; }

std::map<std::string, std::vector<uint8_t>> files_under(const fs::path& root)
{
    std::map<std::string, std::vector<uint8_t>> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = read_bytes(e.path());
    return out;
}

TEST(Generator, GivesTheSameBytesTwiceAndTheGameFolderHoldsThem)
{
    ASSERT_TRUE(fs::exists(generator())) << "no generator at " << generator();
    const test_support::ScratchFolder scratch("assets");
    const fs::path& base = scratch.path();
    for (const char* run : {"one", "two"}) {
        std::string cmd = "'" + generator().string() + "' '" + (fs::path(PIPOLA_SOURCE_ROOT) / "assets").string() + "' '" +
                          (base / run).string() + "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    auto one = files_under(base / "one"), two = files_under(base / "two");
    EXPECT_GT(one.size(), 60u);
    EXPECT_TRUE(one == two) << "two runs from the same sources differ";
    for (auto& [name, bytes] : one) EXPECT_TRUE(read_bytes(game_dir() / name) == bytes) << name << " in the game folder is stale";
}

}  // namespace
