#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "app/user_files.h"
#include "platform/key_names.h"

namespace fs = std::filesystem;

namespace {

const SettingsNames NAMES{platform::scancode_from_name, platform::pad_button_from_name, platform::scancode_name,
                          platform::pad_button_name};

class SettingsFile : public ::testing::Test {
protected:
    // Loads the file, returning what went to standard error.
    std::string load(const fs::path& file, Settings& out)
    {
        ::testing::internal::CaptureStderr();
        out = load_settings_file(file.string(), NAMES);
        return ::testing::internal::GetCapturedStderr();
    }

    static std::string read(const fs::path& p)
    {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test_support::ScratchFolder scratch_{"settings"};
    const fs::path dir_ = scratch_.path();
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultsAndNeverOverwritesAnEditedFile)
{
    const fs::path file = dir_ / "config/pipola/pipola.conf";
    Settings s;
    EXPECT_EQ(load(file, s), "");
    EXPECT_EQ(read(file), default_settings_text());
    EXPECT_EQ(s.music_volume, 100);

    std::ofstream(file) << "music_volume = 20\n";
    EXPECT_EQ(load(file, s), "");
    EXPECT_EQ(s.music_volume, 20);
    EXPECT_EQ(read(file), "music_volume = 20\n");
}

TEST_F(SettingsFile, BadLinesAreReportedWithFileAndLineAndTheRestApplies)
{
    const fs::path file = dir_ / "pipola.conf";
    std::ofstream(file) << "effects_volume = 40\nmusic_volume = loud\nkey_jump = Nowhere\n";
    Settings s;
    const std::string err = load(file, s);
    EXPECT_EQ(s.effects_volume, 40);
    EXPECT_EQ(s.music_volume, 100);
    EXPECT_NE(err.find(file.string() + ":2: music_volume must be"), std::string::npos) << err;
    EXPECT_NE(err.find(file.string() + ":3: key_jump: no key is called 'Nowhere'"), std::string::npos) << err;
}

TEST_F(SettingsFile, AFileOfGarbageIsToldInAFewLinesOnly)
{
    const fs::path file = dir_ / "pipola.conf";
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 500; ++i) out << "\xff\xfe garbage\n";
    out.close();
    Settings s;
    const std::string err = load(file, s);
    EXPECT_NE(err.find(":20: "), std::string::npos);
    EXPECT_EQ(err.find(":21: "), std::string::npos);
    EXPECT_NE(err.find("480 more lines"), std::string::npos) << err;
}

// Twenty problems are told one by one; only from the twenty-first on are they counted.
TEST_F(SettingsFile, TwentyProblemsAreToldAndTheRestCounted)
{
    const fs::path file = dir_ / "pipola.conf";
    for (const int bad : {20, 21}) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < bad; ++i) out << "garbage\n";
        out.close();
        Settings s;
        const std::string err = load(file, s);
        SCOPED_TRACE(bad);
        EXPECT_NE(err.find(":20: "), std::string::npos) << err;
        EXPECT_EQ(err.find(":21: "), std::string::npos) << err;
        EXPECT_EQ(err.find("more lines") != std::string::npos, bad == 21) << err;
        if (bad == 21) {
            EXPECT_NE(err.find(": 1 more lines could not be used"), std::string::npos) << err;
        }
    }
}

struct Unusable {
    const char* name;
    void (*make)(const fs::path& file);  // what stands where the file should be
    const char* said;
};

void PrintTo(const Unusable& row, std::ostream* os) { *os << row.name; }

class UnusableSettingsFile : public SettingsFile, public ::testing::WithParamInterface<Unusable> {};

// Each is read without waiting and without reading more than the limit, then refused in one line.
TEST_P(UnusableSettingsFile, TheGameStartsWithTheDefaults)
{
    const Unusable& c = GetParam();
    if (std::string(c.name) == "Unreadable" && geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const fs::path file = dir_ / "pipola.conf";
    c.make(file);
    Settings s;
    const std::string err = load(file, s);
    EXPECT_NE(err.find("cannot read " + file.string() + ": " + c.said + "; using the default settings"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once";
    EXPECT_EQ(s.keys, default_settings(NAMES).keys);
    EXPECT_EQ(s.music_volume, 100);
    // Saving refuses it too and leaves it where it is.
    std::string error;
    s.music_volume = 10;
    EXPECT_FALSE(save_settings_file(file.string(), s, NAMES, error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
}

void write_bytes(const fs::path& file, std::size_t size)
{
    std::ofstream out(file, std::ios::binary);
    out << "music_volume = 10\n"
        << std::string(size - 18, '#');
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSettingsFile,
    ::testing::Values(Unusable{"Folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
                      Unusable{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "it is not a regular file"},
                      Unusable{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "it is not a regular file"},
                      Unusable{"OneByteTooLarge", [](const fs::path& f) { write_bytes(f, SETTINGS_FILE_LIMIT + 1); },
                               "it is larger than 65536 bytes"},
                      Unusable{"Unreadable",
                               [](const fs::path& f) {
                                   std::ofstream(f) << "music_volume = 10\n";
                                   fs::permissions(f, fs::perms::none);
                               },
                               "Permission denied"},
                      Unusable{"FileInPlaceOfTheFolder",
                               [](const fs::path& f) { std::ofstream(f.parent_path() / "x") << "not a folder"; fs::create_symlink(f.parent_path() / "x" / "y", f); },
                               "Not a directory"}),
    test_support::RowName());

TEST_F(SettingsFile, AFileAtTheLimitIsRead)
{
    const fs::path file = dir_ / "pipola.conf";
    write_bytes(file, SETTINGS_FILE_LIMIT);
    Settings s;
    EXPECT_EQ(load(file, s), "");
    EXPECT_EQ(s.music_volume, 10);
}

TEST_F(SettingsFile, SavingKeepsTheFilesOwnLinesAndReplacesAPlantedLinkInsteadOfWritingThroughIt)
{
    const fs::path file = dir_ / "pipola.conf";
    const fs::path elsewhere = dir_ / "someone-elses-file";
    std::ofstream(elsewhere) << "# keep me\nlanguage = eo\nmusic_volume = 50\n";
    fs::create_symlink(elsewhere, file);
    Settings s;
    EXPECT_EQ(load(file, s), file.string() + ":2: unknown setting 'language'; ignored\n");
    s.music_volume = 30;
    std::string error;
    ASSERT_TRUE(save_settings_file(file.string(), s, NAMES, error)) << error;
    EXPECT_EQ(read(elsewhere), "# keep me\nlanguage = eo\nmusic_volume = 50\n");
    EXPECT_FALSE(fs::is_symlink(file));
    const std::string saved = read(file);
    EXPECT_EQ(saved.substr(0, saved.find("fullscreen")), "# keep me\nlanguage = eo\nmusic_volume = 30\n");
    EXPECT_EQ(load(file, s), file.string() + ":2: unknown setting 'language'; ignored\n");
    EXPECT_EQ(s.music_volume, 30);
}

TEST_F(SettingsFile, SavingWithNoFileWritesTheCommentedDefaultsWithTheChange)
{
    const fs::path file = dir_ / "config/pipola/pipola.conf";
    Settings s = default_settings(NAMES);
    s.effects_volume = 60;
    std::string error;
    ASSERT_TRUE(save_settings_file(file.string(), s, NAMES, error)) << error;
    const std::string saved = read(file);
    EXPECT_EQ(saved.find("effects_volume = 60\n"), default_settings_text().find("effects_volume = 100\n"));
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path(), file) << "no temporary file left";
}

TEST(UserFolders, FollowXdgAndFallBackBelowHome)
{
    setenv("HOME", "/home/p", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(settings_file_path(), "/cfg/pipola/pipola.conf");
    EXPECT_EQ(user_data_folder(), "/home/p/.local/share/pipola/");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(settings_file_path(), "/home/p/.config/pipola/pipola.conf");
    // Without a home the folders are found below the working folder.
    setenv("HOME", "", 1);
    EXPECT_EQ(user_data_folder(), "./.local/share/pipola/");
}

TEST(UserFolders, MakeFoldersMakesEachMissingOneAndRefusesAFileInTheWay)
{
    test_support::ScratchFolder scratch("folders");
    const fs::path deep = scratch.path() / "a" / "b" / "c";
    EXPECT_TRUE(make_folders(deep.string()));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(make_folders(deep.string())) << "a folder that is there already";
    std::ofstream(scratch.path() / "file") << "x";
    errno = 0;
    EXPECT_FALSE(make_folders((scratch.path() / "file").string()));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(make_folders((scratch.path() / "file" / "below").string()));
}

}  // namespace
