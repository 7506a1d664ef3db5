#pragma once
// Copies the built game's pictures, sounds, songs and kind tables into a scratch game folder,
// so a headless run there looks and sounds like the game while playing the test's own stages.
#include <filesystem>

inline void copy_built_game_data(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    const fs::path game = PIPOLA_GAME_DIR;
    for (const char* part : {"bmp", "wav", "bgm"})
        if (fs::exists(game / part)) fs::copy(game / part, root / part, fs::copy_options::recursive);
    for (const char* file : {"enemy.dat", "obj.dat", "stagelist.dat", "pal.bmp"})
        if (fs::exists(game / file)) fs::copy(game / file, root / file);
}
