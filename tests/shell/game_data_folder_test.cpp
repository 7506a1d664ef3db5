// Whether a folder holds the game's data, and which folder a program starts in without --data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "shell/game_folder.h"

namespace {

namespace fs = std::filesystem;

// What a folder holds in the place of the palette and of the stage folder.
enum class Entry { none,
                   file,
                   folder,
                   dangling_link };

void make(const fs::path& path, Entry what)
{
    switch (what) {
    case Entry::none: break;
    case Entry::file: std::ofstream(path) << "x"; break;
    case Entry::folder: fs::create_directory(path); break;
    case Entry::dangling_link: fs::create_symlink(path.parent_path() / "gone", path); break;
    }
}

struct FolderCase {
    const char* name;
    Entry palette;
    Entry stages;
    const char* missing;
};

void PrintTo(const FolderCase& row, std::ostream* os) { *os << row.name; }

class GameDataMissing : public ::testing::TestWithParam<FolderCase> {};

TEST_P(GameDataMissing, NamesWhatTheFolderLacks)
{
    const test_support::ScratchFolder folder("data");
    make(folder.path() / "pal.bmp", GetParam().palette);
    make(folder.path() / "stg", GetParam().stages);
    EXPECT_EQ(game_data_missing(folder.string() + "/"), GetParam().missing);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameDataMissing,
    ::testing::Values(FolderCase{"BothThere", Entry::file, Entry::folder, ""},
                      FolderCase{"Empty", Entry::none, Entry::none, "no pal.bmp, no stg/"},
                      FolderCase{"NoPalette", Entry::none, Entry::folder, "no pal.bmp"},
                      FolderCase{"NoStageFolder", Entry::file, Entry::none, "no stg/"},
                      FolderCase{"PaletteIsAFolder", Entry::folder, Entry::folder, "no pal.bmp"},
                      FolderCase{"StageFolderIsAFile", Entry::file, Entry::file, "no stg/"},
                      FolderCase{"PaletteLinkLeadsNowhere", Entry::dangling_link, Entry::folder, "no pal.bmp"}),
    test_support::RowName());

TEST(GameDataMissing, AFolderThatDoesNotExistLacksBoth)
{
    EXPECT_EQ(game_data_missing("/nonexistent/pipola/"), "no pal.bmp, no stg/");
}

struct DefaultCase {
    const char* name;
    bool own_has_data;
    bool installed_has_data;
    bool installed_chosen;
};

void PrintTo(const DefaultCase& row, std::ostream* os) { *os << row.name; }

class DefaultGameFolder : public ::testing::TestWithParam<DefaultCase> {};

// The program lies in games/; the package puts the data in share/games/pipola/ beside it.
TEST_P(DefaultGameFolder, PrefersItsOwnFolderThenTheInstalledData)
{
    const test_support::ScratchFolder root("default");
    const fs::path own = root.path() / "games";
    const fs::path installed = root.path() / "share/games/pipola";
    fs::create_directories(own);
    fs::create_directories(installed);
    for (const auto& [folder, has] : {std::pair{own, GetParam().own_has_data}, std::pair{installed, GetParam().installed_has_data}})
        if (has) {
            std::ofstream(folder / "pal.bmp") << "x";
            fs::create_directory(folder / "stg");
        }
    const std::string chosen = default_game_folder(own.string() + "/");
    EXPECT_EQ(chosen, GetParam().installed_chosen ? own.string() + "/../share/games/pipola/" : own.string() + "/");
}

INSTANTIATE_TEST_SUITE_P(Folders, DefaultGameFolder,
                         ::testing::Values(DefaultCase{"ABuild", true, false, false}, DefaultCase{"Installed", false, true, true},
                                           DefaultCase{"BothHoldData", true, true, false}, DefaultCase{"NeitherHoldsData", false, false, false}),
                         test_support::RowName());

}  // namespace
