// Replacing whole files: a write that fails (a full disk) keeps the old file as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/file_text.h"
#include "platform/file_write.h"

namespace {

namespace fs = std::filesystem;

using test_support::read_text;

class ReplaceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pipola-write-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        target_ = folder_ / "palfile.dat";
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
    fs::path target_;
};

TEST_F(ReplaceFile, PutsTheNewBytesInPlaceWithNothingLeftBeside)
{
    std::ofstream(target_) << "old";
    const std::string bytes(40000, 'n');
    ASSERT_TRUE(platform::replace_file(target_.string(), bytes.data(), bytes.size(), true));
    EXPECT_EQ(read_text(target_), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    EXPECT_EQ(fs::status(target_).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(ReplaceFile, ReplacesALinkAtTheNameInsteadOfWritingWhereItPoints)
{
    const fs::path outside = folder_ / "outside.txt";
    std::ofstream(outside) << "precious";
    fs::create_symlink(outside, target_);
    ASSERT_TRUE(platform::replace_file(target_.string(), "new", 3, false));
    EXPECT_EQ(read_text(outside), "precious");
    EXPECT_FALSE(fs::is_symlink(target_));
    EXPECT_EQ(read_text(target_), "new");
}

class ReplaceFileOnAFullDisk : public ReplaceFile, public ::testing::WithParamInterface<double> {};

// The write runs in a child process that may not write files past a limit, as on a full disk.
TEST_P(ReplaceFileOnAFullDisk, FailsAndKeepsTheOldFile)
{
    std::ofstream(target_) << "old";
    const std::string bytes(40000, 'n');
    const rlim_t limit = std::min<rlim_t>(static_cast<rlim_t>(bytes.size() * GetParam()), bytes.size() - 1);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(2);
        _exit(platform::replace_file(target_.string(), bytes.data(), bytes.size(), true) ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the write is reported as failed";
    EXPECT_EQ(read_text(target_), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(Fits, ReplaceFileOnAFullDisk, ::testing::Values(0.0, 0.5, 1.0),
                         [](const auto& row) {
                             return row.param == 0.0 ? std::string("Nothing") : row.param == 0.5 ? std::string("Half")
                                                                                                 : std::string("AllButOneByte");
                         });

// A growing file: nothing at the target's name until the first publish, then the file itself.
TEST_F(ReplaceFile, AGrowingFileAppearsOnlyWhenPublishedAndNeverThroughALink)
{
    const fs::path outside = folder_ / "outside.txt";
    std::ofstream(outside) << "precious";
    fs::create_symlink(outside, target_);
    {
        platform::GrowingFile file;
        ASSERT_TRUE(file.create(target_.string()));
        ASSERT_TRUE(file.append("first "));
        EXPECT_TRUE(fs::is_symlink(target_)) << "the old file is untouched before the publish";
        ASSERT_TRUE(file.publish());
        EXPECT_FALSE(fs::is_symlink(target_));
        ASSERT_TRUE(file.append("second"));
        EXPECT_TRUE(file.publish()) << "a second publish keeps the file where it is";
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(read_text(target_), "first second");
    EXPECT_EQ(read_text(outside), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(ReplaceFile, AGrowingFileNeverPublishedLeavesNothingAndTheOldFileAsItWas)
{
    std::ofstream(target_) << "old";
    {
        platform::GrowingFile file;
        ASSERT_TRUE(file.create(target_.string()));
        ASSERT_TRUE(file.append("new"));
        EXPECT_FALSE(file.published());
    }
    EXPECT_EQ(read_text(target_), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    platform::GrowingFile closed;
    EXPECT_FALSE(closed.append("x")) << "nothing is written without a file";
    EXPECT_FALSE(closed.publish());
}

// An append that does not fit (a full disk) fails and is cut off again, so the file ends on
// the last whole append.
TEST_F(ReplaceFile, AGrowingFileThatFillsTheDiskKeepsItsWholeAppends)
{
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(2);
        platform::GrowingFile file;
        if (!file.create(target_.string()) || !file.append(std::string(600, 'a')) || !file.publish()) _exit(3);
        if (file.append(std::string(600, 'b'))) _exit(4);
        // What still fits goes on right after the whole appends, a single byte too.
        if (!file.append(std::string(300, 'c')) || !file.append("d")) _exit(6);
        _exit(file.close() ? 0 : 5);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_text(target_), std::string(600, 'a') + std::string(300, 'c') + "d");
}

struct InThePlaceRow {
    const char* name;
    int what;  // 0 nothing, 1 a file, 2 a link, 3 a folder, 4 a FIFO
    bool replaceable;
};

class WhatIsInThePlace : public ReplaceFile, public ::testing::WithParamInterface<InThePlaceRow> {};

TEST_P(WhatIsInThePlace, DecidesWhetherAFileMayBeRenamedOverIt)
{
    switch (GetParam().what) {
    case 1: std::ofstream(target_) << "old"; break;
    case 2: fs::create_symlink("/dev/null", target_); break;
    case 3: fs::create_directory(target_); break;
    case 4: ASSERT_EQ(mkfifo(target_.c_str(), 0600), 0); break;
    default: break;
    }
    std::string why;
    EXPECT_EQ(platform::can_replace(target_.string(), why), GetParam().replaceable);
    EXPECT_EQ(why.empty(), GetParam().replaceable) << why;
    if (GetParam().what == 3) {
        EXPECT_EQ(why, "a folder is in its place");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WhatIsInThePlace,
                         ::testing::Values(InThePlaceRow{"Nothing", 0, true}, InThePlaceRow{"AFile", 1, true}, InThePlaceRow{"ALink", 2, true},
                                           InThePlaceRow{"AFolder", 3, false}, InThePlaceRow{"AFifo", 4, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The output writer's variant: the same whole file in the end, a link or folder at the name
// never written through, and on a full disk the old file kept.
struct OutputCase {
    const char* name;
    enum { file,
           link,
           folder,
           nothing } at_name;
    bool written;
};

void PrintTo(const OutputCase& row, std::ostream* os) { *os << row.name; }

class ReplaceOutputFile : public ReplaceFile, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(ReplaceOutputFile, LeavesTheWholeNewFileOrTheOldOne)
{
    const fs::path outside = folder_ / "outside.txt";
    std::ofstream(outside) << "precious";
    switch (GetParam().at_name) {
    case OutputCase::file: std::ofstream(target_) << "old"; break;
    case OutputCase::link: fs::create_symlink(outside, target_); break;
    case OutputCase::folder: fs::create_directory(target_); break;
    case OutputCase::nothing: break;
    }
    const std::string bytes(300000, 'n');
    EXPECT_EQ(platform::replace_output_file(target_.string(), bytes.data(), bytes.size()), GetParam().written);
    EXPECT_EQ(read_text(outside), "precious");
    if (GetParam().written) {
        EXPECT_FALSE(fs::is_symlink(target_));
        EXPECT_EQ(read_text(target_), bytes);
    } else {
        EXPECT_TRUE(fs::is_directory(target_));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2) << "nothing left beside";
}

INSTANTIATE_TEST_SUITE_P(AtTheName, ReplaceOutputFile,
                         ::testing::Values(OutputCase{"AnOldFile", OutputCase::file, true}, OutputCase{"ALink", OutputCase::link, true},
                                           OutputCase{"AFolder", OutputCase::folder, false}, OutputCase{"Nothing", OutputCase::nothing, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReplaceFile, AnOutputFileOnAFullDiskKeepsTheOldFile)
{
    std::ofstream(target_) << "old";
    const std::string bytes(40000, 'n');
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{20000, 20000};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(2);
        _exit(platform::replace_output_file(target_.string(), bytes.data(), bytes.size()) ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_text(target_), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "nothing left beside";
}

}  // namespace
