// Reading and writing the colour-table cache file.
#include "shell/colour_table_cache.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/paths.h"
#include "shell/colour_tables.h"

namespace {

constexpr int BLEND_SECTION = 255 * 256 / 2;         // 32640
constexpr int TINT_SECTION = COLOUR_TABLE_COUNT * 256; // 3584
constexpr int RAMP_SECTION = (COLOUR_TABLE_COUNT - 1) * 256; // 3328
static_assert(BLEND_SECTION + TINT_SECTION + RAMP_SECTION == COLOUR_CACHE_SIZE);

// Calls visit(entry) for every stored byte, in file order.
template <typename Visit>
void for_each_cached_entry(Visit visit)
{
    for (int a = 0; a < 255; ++a)
        for (int b = a + 1; b < 256; ++b) visit(blend_table[a][b]);
    for (int t = 0; t < COLOUR_TABLE_COUNT; ++t)
        for (int i = 0; i < 256; ++i) visit(tint_tables[t][i]);
    for (int t = 1; t < COLOUR_TABLE_COUNT; ++t)
        for (int k = 0; k < 256; ++k) visit(ramp_tables[t][k]);
}

}  // namespace

int read_colour_cache(const char* name)
{
    std::FILE* file = platform::open_file(name, "rb");
    if (file == nullptr) return 0;
    for_each_cached_entry([file](uint8_t& entry) {
        const int c = std::fgetc(file);
        entry = c == EOF ? 255 : static_cast<uint8_t>(c);
    });
    std::fclose(file);
    for (int a = 0; a < 256; ++a) {
        blend_table[a][a] = static_cast<uint8_t>(a);
        for (int b = 0; b < a; ++b) blend_table[a][b] = blend_table[b][a];
    }
    return 1;
}

int write_colour_cache(const char* name)
{
    uint8_t image[COLOUR_CACHE_SIZE];
    int length = 0;
    for_each_cached_entry([&image, &length](const uint8_t& entry) { image[length++] = entry; });

    const std::string target =
        platform::user_folder_in_use().empty() ? platform::resolve_path(name) : platform::output_path(name);
    const std::string temporary = target + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    // In the user's own folder a file that cannot be written is worth a word; the game folder
    // of a copy keeps quiet about it, as it always has.
    if (file == nullptr) {
        if (!platform::user_folder_in_use().empty())
            std::fprintf(stderr, "pipola: could not write %s: %s\n", target.c_str(), std::strerror(errno));
        return 0;
    }
    // Flushed and synced before the rename, so the new name only ever shows a whole file.
    const bool written = std::fwrite(image, 1, sizeof image, file) == sizeof image &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        if (!platform::user_folder_in_use().empty())
            std::fprintf(stderr, "pipola: could not write %s: %s\n", target.c_str(), std::strerror(errno != 0 ? errno : EIO));
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}
