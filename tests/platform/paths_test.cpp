#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

// A scratch game folder made the working folder for the test: bmp/Chr.BMP, STG/def.dat,
// and a file whose name is Japanese (UTF-8 on disk).
class PathResolution : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = scratch_.path();
        old_ = fs::current_path();
        fs::create_directories(root_ / "bmp");
        fs::create_directories(root_ / "STG");
        std::ofstream(root_ / "bmp" / "Chr.BMP") << "x";
        std::ofstream(root_ / "STG" / "def.dat") << "x";
        std::ofstream(root_ / "STG" / "\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8.dat") << "x";  // ステージ.dat
        fs::current_path(root_);
    }
    void TearDown() override
    {
        fs::current_path(old_);
    }
    test_support::ScratchFolder scratch_{"paths"};
    fs::path root_;
    fs::path old_;
};

struct PathCase {
    const char* data_path;
    const char* native;
};
void PrintTo(const PathCase& row, std::ostream* os) { *os << test_support::escaped(row.data_path); }

class ResolvesAsWindowsWould : public PathResolution, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ResolvesAsWindowsWould, MatchesNamesIgnoringCase)
{
    EXPECT_EQ(platform::resolve_path(GetParam().data_path), GetParam().native);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ResolvesAsWindowsWould,
    ::testing::Values(PathCase{"bmp\\chr.bmp", "bmp/Chr.BMP"}, PathCase{"BMP\\CHR.bmp", "bmp/Chr.BMP"},
                      PathCase{"bmp/Chr.BMP", "bmp/Chr.BMP"}, PathCase{"stg\\DEF.DAT", "STG/def.dat"},
                      PathCase{".\\stg\\def.dat", "./STG/def.dat"},
                      // A missing file keeps its spelling so it can be created beside the others.
                      PathCase{"stg\\New.dat", "STG/New.dat"}, PathCase{"nowhere\\a.dat", "nowhere/a.dat"},
                      // Names in data files are code page 932: ステージ.dat.
                      PathCase{"stg\\\x83\x58\x83\x65\x81\x5B\x83\x57.dat",
                               "STG/\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8.dat"}));

TEST_F(PathResolution, OpenFileFindsAFileWrittenInAnotherCase)
{
    std::FILE* f = platform::open_data_file("BMP\\CHR.BMP");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 'x');
    std::fclose(f);
}

TEST_F(PathResolution, WorkingFolderFollowsCaseInsensitiveNames)
{
    ASSERT_TRUE(platform::set_working_folder("stg"));
    EXPECT_EQ(fs::path(platform::working_folder()).parent_path().filename(), "STG");
    ASSERT_TRUE(platform::set_working_folder(".."));
    EXPECT_TRUE(fs::exists("bmp"));
}

// The program's own folder is a native (UTF-8) path, not a data-file name: a game unpacked
// into a folder with a Japanese name must still start there.
TEST_F(PathResolution, ProgramFolderWithAJapaneseNameCanBeEntered)
{
    const fs::path game = root_ / "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0";  // ゲーム
    fs::create_directories(game);
    fs::current_path("/");
    ASSERT_TRUE(platform::enter_native_folder(game.string() + "/"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), game));
}

TEST(ProgramFolder, EndsWithASlashAndCanBeSetForTheHarness)
{
    EXPECT_EQ(platform::executable_folder().back(), '/');
    platform::set_program_folder("/tmp/game");
    EXPECT_EQ(platform::program_folder(), "/tmp/game/");
    platform::set_program_folder("");
    EXPECT_EQ(platform::program_folder(), platform::executable_folder());
}

// A path from a command line: a relative one from the folder the program was started in, an
// absolute or an empty one as it is.
TEST(PathFrom, TakesARelativePathFromTheFolderOnly)
{
    EXPECT_EQ(platform::path_from("/home/p/", "rec.txt"), "/home/p/rec.txt");
    EXPECT_EQ(platform::path_from("/home/p/", "sub/rec.txt"), "/home/p/sub/rec.txt");
    EXPECT_EQ(platform::path_from("/home/p/", "/tmp/rec.txt"), "/tmp/rec.txt");
    EXPECT_EQ(platform::path_from("/home/p/", ""), "");
}

struct NameCase {
    const char* name;
    const char* data_name;
    bool inside;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameFromAFile : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameFromAFile, StaysInsideItsFolderOrIsRefused)
{
    EXPECT_EQ(platform::name_stays_inside(GetParam().data_name), GetParam().inside);
    if (!GetParam().inside) {
        EXPECT_EQ(platform::resolve_path(platform::DataPath{"/tmp/game/", GetParam().data_name}), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameFromAFile,
    ::testing::Values(NameCase{"Plain", "back01_a.bmp", true}, NameCase{"InASubfolder", "bgm\\pp01.mid", true},
                      NameCase{"DotFolder", ".\\x.bmp", true}, NameCase{"DotsInAName", "a..b.bmp", true},
                      NameCase{"ThreeDots", "...", true},
                      // 表 ends in the byte of '\\': it is one character, not a folder.
                      NameCase{"TwoByteCharacterEndingInBackslashByte", "\x95\x5C.bmp", true},
                      NameCase{"Up", "..\\x.bmp", false}, NameCase{"UpWithSlash", "../x.bmp", false},
                      NameCase{"UpInTheMiddle", "bgm\\..\\..\\x.mid", false}, NameCase{"UpAtTheEnd", "stg\\..", false},
                      NameCase{"OnlyUp", "..", false}, NameCase{"Rooted", "/etc/passwd", false},
                      NameCase{"RootedWithBackslash", "\\etc\\passwd", false}),
    [](const auto& row) { return std::string(row.param.name); });

// The folder of a data path is native and taken byte for byte; only the name is code page
// 932 and matched in any case.
TEST_F(PathResolution, DataPathKeepsTheNativeFolderApartFromTheName)
{
    for (const std::string folder : {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", "jos\xC3\xA9", "a \"b\" c", "x\\y"}) {
        fs::create_directories(root_ / folder / "STG");
        std::ofstream(root_ / folder / "STG" / "\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8.dat") << "y";
        const std::string native = (root_ / folder).string() + "/";
        const std::string resolved =
            platform::resolve_path(platform::DataPath{native, "stg\\\x83\x58\x83\x65\x81\x5B\x83\x57.dat"});
        EXPECT_EQ(resolved, native + "STG/\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8.dat") << folder;
        std::FILE* f = platform::open_data_file(platform::DataPath{native, "STG\\\x83\x58\x83\x65\x81\x5B\x83\x57.DAT"});
        ASSERT_NE(f, nullptr) << folder;
        EXPECT_EQ(std::fgetc(f), 'y');
        std::fclose(f);
    }
}

}  // namespace

namespace {

// An installed game: the data folder is read, the user's folder read first and written to.
TEST_F(PathResolution, AUserFolderIsReadFirstAndTakesEveryWrite)
{
    const fs::path user = root_ / "user";
    fs::create_directories(user / "stg");
    std::ofstream(user / "stg" / "DEF.DAT") << "mine";
    platform::set_user_folder(user.string());

    auto first_char = [](std::FILE* f) {
        const int c = f ? std::fgetc(f) : -1;
        if (f) std::fclose(f);
        return c;
    };
    EXPECT_EQ(first_char(platform::open_data_file("stg\\def.dat")), 'm') << "the user's own file, in any case";
    EXPECT_EQ(first_char(platform::open_data_file("bmp\\chr.bmp")), 'x') << "the installed file when the user has none";

    EXPECT_EQ(platform::output_path("report.txt"), (user / "report.txt").string());
    EXPECT_EQ(platform::output_path("./palfile.dat"), (user / "palfile.dat").string());
    EXPECT_EQ(platform::output_path("/abs/x.dat"), "/abs/x.dat");

    platform::set_user_folder("");
    EXPECT_EQ(first_char(platform::open_data_file("stg\\def.dat")), 'x');
    EXPECT_EQ(platform::output_path("./report.txt"), "./report.txt");
}

}  // namespace
