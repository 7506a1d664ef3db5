#pragma once
// The game data the build assembled, as test programs list it (often while GoogleTest lists
// the tests, before any test runs): a folder or file that is not there ends the program with a
// message that names it, instead of an exception out of the listing.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

[[noreturn]] inline void game_data_missing(const std::filesystem::path& what)
{
    std::fprintf(stderr, "the game data is not built: %s is missing (build the pipola_assets target first)\n",
                 what.c_str());
    std::exit(1);
}

// PIPOLA_GAME_DIR/below, which must be a folder.
inline std::filesystem::path game_data_folder(const std::string& below = "")
{
    const std::filesystem::path folder = std::filesystem::path(PIPOLA_GAME_DIR) / below;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) game_data_missing(folder);
    return folder;
}

// PIPOLA_GAME_DIR/name, which must be a file.
inline std::filesystem::path game_data_file(const std::string& name)
{
    const std::filesystem::path file = std::filesystem::path(PIPOLA_GAME_DIR) / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) game_data_missing(file);
    return file;
}

// The entries of PIPOLA_GAME_DIR/below, in the order the folder gives them.
inline std::vector<std::filesystem::path> game_data_entries(const std::string& below)
{
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(game_data_folder(below), error), end; !error && it != end;
         it.increment(error))
        entries.push_back(it->path());
    if (error) game_data_missing(std::filesystem::path(PIPOLA_GAME_DIR) / below);
    return entries;
}

// Fills `folder` with links to the built game's data, leaving out the files the game writes
// (report.txt, palfile.dat), so that a game run there writes nothing into the build.
inline void link_game_data(const std::filesystem::path& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(PIPOLA_GAME_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name != "report.txt" && name != "palfile.dat") std::filesystem::create_symlink(entry.path(), folder / name);
    }
}

}  // namespace test_support
