// Replacing whole files: a write that fails (a full disk) keeps the old file as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/file_write.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
