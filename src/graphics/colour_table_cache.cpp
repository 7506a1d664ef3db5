// Reading and writing the colour-table cache file.
#include "graphics/colour_table_cache.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/colour_tables.h"
#include "platform/file_write.h"
#include "platform/paths.h"

namespace {

constexpr int BLEND_SECTION = 255 * 256 / 2;  // 32640
constexpr int TINT_SECTION = COLOUR_TABLE_COUNT * 256;  // 3584
constexpr int RAMP_SECTION = (COLOUR_TABLE_COUNT - 1) * 256;  // 3328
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
    // Anything but a regular file (a folder, a FIFO) counts as no cache.
    std::FILE* file = platform::open_data_file(name);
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

    // Synced before the rename, so the cache's name only ever shows a whole file.
    const bool in_user_folder = !platform::user_folder_in_use().empty();
    const std::string target = in_user_folder ? platform::output_path(name) : platform::resolve_path(name);
    errno = 0;
    if (!target.empty() && platform::replace_file(target, image, sizeof image, true)) return 1;
    // In the user's own folder a file that cannot be written is worth a word; the game folder
    // of a copy keeps quiet about it, as it always has.
    if (in_user_folder)
        std::fprintf(stderr, "pipola: could not write %s: %s\n", target.c_str(), std::strerror(errno != 0 ? errno : EIO));
    return 0;
}
