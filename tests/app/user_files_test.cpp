#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "app/user_files.h"
#include "platform/real_backend.h"

namespace fs = std::filesystem;

namespace {

const SettingsNames NAMES{platform::real::scancode_from_name, platform::real::controller_button_from_name};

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
    const char* make;  // what stands where the file should be
    const char* said;
};

void PrintTo(const Unusable& row, std::ostream* os) { *os << row.name; }

class UnusableSettingsFile : public SettingsFile, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableSettingsFile, TheGameStartsWithTheDefaults)
{
    const Unusable& c = GetParam();
    fs::path file = dir_ / "pipola.conf";
    if (std::string(c.make) == "folder") fs::create_directory(file);
    if (std::string(c.make) == "file-as-folder") {
        std::ofstream(dir_ / "config") << "not a folder";
        file = dir_ / "config/pipola/pipola.conf";
    }
    Settings s;
    const std::string err = load(file, s);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once";
    EXPECT_EQ(s.keys, default_settings(NAMES).keys);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableSettingsFile,
                         ::testing::Values(Unusable{"Folder", "folder", "is a folder, not a settings file; using the default settings"},
                                           Unusable{"CannotBeWritten", "file-as-folder", "cannot read"}),
                         test_support::RowName());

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
