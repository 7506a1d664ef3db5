#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>

#include "../support/case_names.h"
#include "harness_run.h"

namespace {

namespace fs = std::filesystem;

std::int64_t time_in(const std::string& json)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"time_ms\":(\\d+)"))) return -1;
    return std::stoll(m[1]);
}

TEST(HarnessClock, StartsAt100000AndMovesOnlyByPasses)
{
    // wait 0 runs start-up and no pass; each pass then moves the clock by the step, and a
    // wait ends on the first pass that reaches its length.
    const auto r = harness::run("dump a.json\nwait 0\ndump b.json\nstep 5\nwait 12\ndump c.json\nstep 1\nwait 3\ndump d.json\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(time_in(harness::read_text(r.work / "a.json")), 100000);
    EXPECT_EQ(time_in(harness::read_text(r.work / "b.json")), 100000);
    EXPECT_EQ(time_in(harness::read_text(r.work / "c.json")), 100015);
    EXPECT_EQ(time_in(harness::read_text(r.work / "d.json")), 100018);
}

TEST(HarnessOutput, FilesAreNamedFromTheStartFolderWithFoldersMade)
{
    const auto r = harness::run("wait 0\ndump out/deep/state.json\nshot out/screen.bmp\nclose\nwait 10\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(fs::exists(r.work / "out/deep/state.json"));
    EXPECT_TRUE(fs::exists(r.work / "out/screen.bmp"));
}

TEST(HarnessShot, IsAnUncompressed8BitBmpWithTheDisplayPalette)
{
    const auto r = harness::run("wait 0\nshot s.bmp\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string b = harness::read_text(r.work / "s.bmp");
    ASSERT_EQ(b.size(), 14u + 40u + 1024u + 640u * 480u);
    auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, b.data() + at, 2);
        return v;
    };
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), b.size());
    EXPECT_EQ(u32(10), 14u + 40u + 1024u);
    EXPECT_EQ(u32(14), 40u);  // the information header's own size
    EXPECT_EQ(u16(26), 1u);  // one plane
    EXPECT_EQ(u32(18), 640u);
    EXPECT_EQ(u32(22), 480u);
    EXPECT_EQ(u16(28), 8u);
    EXPECT_EQ(u32(30), 0u);  // uncompressed
    EXPECT_EQ(u32(46), 256u);  // a full colour table
}

TEST(HarnessClose, EndsTheProgramAndNothingAfterItRuns)
{
    const auto r = harness::run("wait 100\nclose\nwait 5000\ndump late.json\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_FALSE(fs::exists(r.work / "late.json"));
}

// Folders on the way to a shot are made however short their names; a shot or a recording
// that cannot be written (its folder is a file) fails the run with status 1 and says which.
struct OutputCase {
    const char* name;
    const char* script;
    const char* options;
    int status;
    const char* made;  // the file the run leaves, or what it says it cannot write
};
void PrintTo(const OutputCase& row, std::ostream* os) { *os << row.name; }

class HarnessOutputFiles : public ::testing::TestWithParam<OutputCase> {};

TEST_P(HarnessOutputFiles, AreWrittenOrTheRunFails)
{
    const OutputCase& c = GetParam();
    const auto r = harness::run(c.script, c.options);
    EXPECT_EQ(r.status, c.status) << r.errors;
    if (c.status == 0) {
        EXPECT_TRUE(fs::exists(r.work / c.made)) << c.made;
    } else {
        EXPECT_NE(r.errors.find("cannot write"), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(c.made), std::string::npos) << r.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HarnessOutputFiles,
    ::testing::Values(OutputCase{"ShotInTwoNewOneLetterFolders", "wait 0\nshot o/p/s.bmp\n", "", 0, "o/p/s.bmp"},
                      OutputCase{"ShotUnderAFile", "wait 0\nshot s.txt/x.bmp\n", "", 1, "x.bmp"},
                      OutputCase{"RecordingUnderAFile", "wait 10\n", "--write-recording s.txt/r.txt", 1, "r.txt"}),
    test_support::RowName());

}  // namespace
