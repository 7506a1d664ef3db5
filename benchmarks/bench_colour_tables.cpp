// Building the colour tables when there is no cache file: the palette read and every table
// computed. Uses the game folder's pal.bmp when the build made one, else a random palette.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/scratch_folder.h"
#include "graphics/colour_tables.h"

namespace {

namespace fs = std::filesystem;

// Removed with what it holds when the program ends.
const test_support::ScratchFolder& scratch()
{
    static const test_support::ScratchFolder folder("bench-colour");
    return folder;
}

std::string palette_file()
{
    const fs::path game_palette = fs::path(PIPOLA_GAME_DIR) / "pal.bmp";
    if (fs::exists(game_palette)) return game_palette.string();
    const fs::path path = scratch() / "pal.bmp";
    std::vector<char> bytes(54 + 1024, 0);
    std::mt19937 random(12345);
    for (int i = 54; i < 54 + 1024; ++i) bytes[size_t(i)] = char(random() & 255);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
}

void BM_BuildColourTablesWithoutCache(benchmark::State& state)
{
    const std::string bitmap = palette_file();
    // A cache in a folder that does not exist can be neither read nor written.
    const std::string cache = (scratch() / "no_such_folder" / "palfile.dat").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(build_colour_tables(bitmap.c_str(), cache.c_str()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildColourTablesWithoutCache)->Unit(benchmark::kMillisecond);

}  // namespace
