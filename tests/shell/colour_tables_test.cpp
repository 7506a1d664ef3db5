// The colour tables: the nearest-colour rule, the tables built from a palette file and the
// cache file that saves them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../support/scratch_folder.h"
#include "graphics/colour_table_compute.h"
#include "graphics/colour_tables.h"
#include "graphics/display.h"
#include "platform/display.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int red, green, blue;
};

// A palette file as the game reads it: 54 header bytes, then blue, green, red, reserved.
void write_palette_file(const fs::path& path, const std::vector<Rgb>& colours)
{
    std::vector<unsigned char> bytes(54 + 1024, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    for (int i = 0; i < 256; ++i) {
        const Rgb c = colours[static_cast<size_t>(i)];
        bytes[54 + 4 * i] = static_cast<unsigned char>(c.blue);
        bytes[54 + 4 * i + 1] = static_cast<unsigned char>(c.green);
        bytes[54 + 4 * i + 2] = static_cast<unsigned char>(c.red);
        bytes[54 + 4 * i + 3] = static_cast<unsigned char>(i & 1);  // flags ride along
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Entries 1 and 2 share one red, entries 3 and 200 one blue; everything else repeats entry 0.
std::vector<Rgb> duplicate_palette()
{
    std::vector<Rgb> colours(256, Rgb{40, 40, 40});
    colours[1] = {200, 0, 0};
    colours[2] = {200, 0, 0};
    colours[3] = {0, 0, 255};
    colours[200] = {0, 0, 255};
    colours[4] = {255, 255, 255};
    colours[5] = {0, 0, 0};
    colours[6] = {251, 251, 251};
    return colours;
}

std::vector<Rgb> random_palette(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Rgb> colours(256);
    for (Rgb& c : colours) c = {int(random() % 256), int(random() % 256), int(random() % 256)};
    return colours;
}

// Few distinct colours on a coarse grid: many equal distances, so the tie rules decide.
std::vector<Rgb> coarse_palette()
{
    std::vector<Rgb> colours(256);
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = {(i * 7 % 3) * 127, (i % 5) * 51, (i / 64) * 85};
    return colours;
}

struct Tables {
    std::vector<uint8_t> blend, tint, ramp;
    bool operator==(const Tables&) const = default;
};

Tables current_tables()
{
    Tables t;
    t.blend.assign(&blend_table[0][0], &blend_table[0][0] + sizeof blend_table);
    t.tint.assign(&tint_tables[0][0], &tint_tables[0][0] + sizeof tint_tables);
    t.ramp.assign(&ramp_tables[0][0], &ramp_tables[0][0] + sizeof ramp_tables);
    return t;
}

void clear_tables()
{
    std::memset(blend_table, 0, sizeof blend_table);
    std::memset(tint_tables, 0, sizeof tint_tables);
    std::memset(ramp_tables, 0, sizeof ramp_tables);
}

// The tables computed the plain way: one nearest_colour question per entry, in the order the
// rules give, each search over all 256 candidates with a strict comparison.
Tables reference_tables()
{
    auto colour = [](int p) { return palette_entries[p]; };
    Tables t;
    t.blend.assign(256 * 256, 0);
    t.tint.assign(14 * 256, 0);
    t.ramp.assign(14 * 256, 0);
    for (int a = 0; a < 256; ++a) {
        t.blend[size_t(a * 256 + a)] = uint8_t(a);
        for (int b = a + 1; b < 256; ++b) {
            const int v = nearest_colour((colour(a).red + colour(b).red) / 2,
                                         (colour(a).green + colour(b).green) / 2,
                                         (colour(a).blue + colour(b).blue) / 2);
            t.blend[size_t(a * 256 + b)] = t.blend[size_t(b * 256 + a)] = uint8_t(v);
        }
    }
    for (int i = 0; i < 256; ++i) {
        t.tint[size_t(i)] =
            uint8_t(nearest_colour(255 - colour(i).red, 255 - colour(i).green, 255 - colour(i).blue));
        for (int r = 1; r < 14; ++r) {
            int rgb[3];
            colour_ramp_step(r, i, rgb);
            t.ramp[size_t(r * 256 + i)] = uint8_t(nearest_colour(rgb[0], rgb[1], rgb[2]));
        }
    }
    for (int r = 1; r < 14; ++r)
        for (int i = 0; i < 256; ++i) {
            int best = 195075, result = 255;
            for (int k = 0; k < 256; ++k) {
                const int p = t.ramp[size_t(r * 256 + k)];
                const int dr = colour(p).red - colour(i).red;
                const int dg = colour(p).green - colour(i).green;
                const int db = colour(p).blue - colour(i).blue;
                const int d = dr * dr + dg * dg + db * db;
                if (d < best) {
                    best = d;
                    result = p;
                }
            }
            t.tint[size_t(r * 256 + i)] = uint8_t(result);
        }
    return t;
}

class ColourTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        bitmap = (folder / "pal.bmp").string();
        cache = (folder / "palfile.dat").string();
        clear_tables();
    }

    std::vector<uint8_t> cache_bytes() const
    {
        std::ifstream in(cache, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test_support::ScratchFolder scratch_{"colour"};
    const fs::path folder = scratch_.path();
    std::string bitmap, cache;
};

TEST_F(ColourTables, NearestColourTakesTheLowerOfTwoEqualEntries)
{
    write_palette_file(bitmap, duplicate_palette());
    ASSERT_EQ(load_palette_file(bitmap.c_str()), 1);
    struct Case {
        Rgb target;
        int expected;
    };
    const Case cases[] = {
        {{200, 0, 0}, 1},  // exact duplicate of 1 and 2
        {{190, 10, 5}, 1},  // near both
        {{0, 0, 250}, 3},  // 3 and 200 alike
        {{40, 40, 40}, 0},  // the colour of most entries
        {{255, 255, 255}, 4},
        {{253, 253, 253}, 4},  // 4 and 6 equally far: the lower
        {{252, 252, 252}, 6},
        {{0, 0, 0}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearest_colour(c.target.red, c.target.green, c.target.blue), c.expected)
            << c.target.red << "," << c.target.green << "," << c.target.blue;
}

TEST_F(ColourTables, NearestColourIs255OnlyWhenNothingIsStrictlyCloserThanTheFarCorner)
{
    write_palette_file(bitmap, std::vector<Rgb>(256, Rgb{0, 0, 0}));
    ASSERT_EQ(load_palette_file(bitmap.c_str()), 1);
    EXPECT_EQ(nearest_colour(255, 255, 255), 255);
    EXPECT_EQ(nearest_colour(255, 255, 254), 0);
    EXPECT_EQ(nearest_colour(0, 0, 0), 0);
}

TEST_F(ColourTables, PaletteFileFillsTheEntriesInRedGreenBlueOrder)
{
    ASSERT_TRUE(platform::display_create());
    const platform::PaletteEntry black[256] = {};
    ASSERT_TRUE(platform::display_create_palette(black));
    write_palette_file(bitmap, duplicate_palette());
    ASSERT_EQ(load_palette_file(bitmap.c_str()), 1);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(platform::display_palette()[i], palette_entries[i]) << i;
    platform::display_release();
    EXPECT_EQ(palette_entries[1].red, 200);
    EXPECT_EQ(palette_entries[1].green, 0);
    EXPECT_EQ(palette_entries[3].blue, 255);
    EXPECT_EQ(palette_entries[3].red, 0);
    EXPECT_EQ(palette_entries[1].flags, 1);
    EXPECT_EQ(load_palette_file((folder / "missing.bmp").string().c_str()), 0);
}

TEST_F(ColourTables, DuplicatePaletteGivesLowerIndicesAndNegatives)
{
    write_palette_file(bitmap, duplicate_palette());
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), cache.c_str()), 1);
    for (int a = 0; a < 256; ++a) {
        ASSERT_EQ(blend_table[a][a], a);
        for (int b = 0; b < 256; ++b) ASSERT_EQ(blend_table[a][b], blend_table[b][a]);
    }
    EXPECT_EQ(blend_table[1][2], 1);
    EXPECT_EQ(blend_table[3][200], 3);
    EXPECT_EQ(blend_table[4][6], 4);  // the midpoint lies as far from both: the lower
    EXPECT_EQ(tint_tables[0][5], 4);  // negative of black: the white entry
    EXPECT_EQ(tint_tables[0][4], 5);  // negative of white: the black entry
    for (int k = 0; k < 256; ++k) EXPECT_EQ(ramp_tables[0][k], 0);
}

TEST(ColourRamps, StepsFollowTheirChannels)
{
    struct Case {
        int ramp, step;
        Rgb expected;
    };
    const Case cases[] = {
        {1, 0, {0, 0, 0}},
        {1, 127, {254, 0, 0}},
        {1, 128, {255, 0, 0}},
        {1, 255, {255, 254, 254}},
        {4, 200, {255, 255, 144}},
        {6, 64, {0, 128, 128}},
        {7, 77, {77, 77, 77}},
        {8, 84, {252, 0, 0}},
        {8, 85, {255, 0, 0}},
        {8, 169, {255, 252, 0}},
        {8, 170, {255, 255, 0}},
        {8, 255, {255, 255, 255}},
        {9, 100, {255, 0, 45}},
        {10, 100, {45, 255, 0}},
        {11, 200, {90, 255, 255}},
        {12, 30, {0, 0, 90}},
        {13, 120, {0, 105, 255}},
        {2, 130, {4, 255, 4}},
        {3, 129, {2, 2, 255}},
        {5, 10, {20, 0, 20}},
    };
    for (const Case& c : cases) {
        int rgb[3];
        colour_ramp_step(c.ramp, c.step, rgb);
        EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}),
                  (std::vector<int>{c.expected.red, c.expected.green, c.expected.blue}))
            << "ramp " << c.ramp << " step " << c.step;
    }
}

class ColourTablesAgainstPlainSearch : public ColourTables,
                                       public ::testing::WithParamInterface<int> {};

TEST_P(ColourTablesAgainstPlainSearch, ComputedTablesEqualOneQuestionPerEntry)
{
    const int which = GetParam();
    write_palette_file(bitmap, which == 0   ? duplicate_palette()
                               : which == 1 ? coarse_palette()
                               : which == 2 ? std::vector<Rgb>(256, Rgb{0, 0, 0})
                                            : random_palette(unsigned(which)));
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), cache.c_str()), 1);
    const Tables computed = current_tables();
    EXPECT_TRUE(computed == reference_tables());
}

INSTANTIATE_TEST_SUITE_P(Palettes, ColourTablesAgainstPlainSearch, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(ColourTables, CacheIsWrittenOnceThenReadWithIdenticalTables)
{
    write_palette_file(bitmap, random_palette(7));
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), cache.c_str()), 1);
    const Tables first = current_tables();
    const std::vector<uint8_t> bytes = cache_bytes();
    ASSERT_EQ(bytes.size(), 39552u);
    EXPECT_FALSE(fs::exists(cache + ".tmp"));

    // The file's layout: the upper triangle row by row, the tints, then ramps 1 to 13.
    EXPECT_EQ(bytes[0], blend_table[0][1]);
    EXPECT_EQ(bytes[254], blend_table[0][255]);
    EXPECT_EQ(bytes[255], blend_table[1][2]);
    EXPECT_EQ(bytes[32639], blend_table[254][255]);
    EXPECT_EQ(bytes[32640], tint_tables[0][0]);
    EXPECT_EQ(bytes[32640 + 13 * 256 + 255], tint_tables[13][255]);
    EXPECT_EQ(bytes[36224], ramp_tables[1][0]);
    EXPECT_EQ(bytes[39551], ramp_tables[13][255]);

    // A second start with another palette reads the old tables and leaves the file alone.
    write_palette_file(bitmap, coarse_palette());
    clear_tables();
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), cache.c_str()), 1);
    EXPECT_TRUE(current_tables() == first);
    EXPECT_EQ(cache_bytes(), bytes);
    EXPECT_EQ(palette_entries[0].red, coarse_palette()[0].red);  // the palette itself is new
}

TEST_F(ColourTables, ShortCacheReadsTheMissingEntriesAs255)
{
    write_palette_file(bitmap, duplicate_palette());
    {
        std::ofstream out(cache, std::ios::binary);
        for (int i = 0; i < 300; ++i) out.put(char(i % 7));
    }
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), cache.c_str()), 1);
    EXPECT_EQ(blend_table[0][1], 0);
    EXPECT_EQ(blend_table[0][2], 1);
    EXPECT_EQ(blend_table[2][0], 1);  // mirrored
    EXPECT_EQ(blend_table[1][2], 255 % 7);  // row 1 starts at byte 255
    EXPECT_EQ(blend_table[1][46], 299 % 7);  // the last byte of the file
    EXPECT_EQ(blend_table[1][47], 255);  // beyond it
    EXPECT_EQ(blend_table[2][3], 255);
    EXPECT_EQ(blend_table[3][3], 3);  // the diagonal is never read
    EXPECT_EQ(tint_tables[0][0], 255);
    EXPECT_EQ(ramp_tables[13][255], 255);
    EXPECT_EQ(ramp_tables[0][0], 0);  // not stored, left alone
    EXPECT_EQ(cache_bytes().size(), 300u);  // read, never rewritten
}

TEST_F(ColourTables, FolderAtTheCacheNameCountsAsNoCache)
{
    write_palette_file(bitmap, random_palette(3));
    const std::string nowhere = (folder / "no_such_folder" / "palfile.dat").string();
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), nowhere.c_str()), 1) << "no cache: the tables are computed";
    const Tables computed = current_tables();
    fs::create_directory(cache);
    clear_tables();
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), cache.c_str()), 1);
    EXPECT_TRUE(current_tables() == computed) << "a folder read as a cache gives tables of 255";
    EXPECT_TRUE(fs::is_directory(cache));
}

TEST_F(ColourTables, MissingBitmapBuildsNothing)
{
    EXPECT_EQ(build_colour_tables(bitmap.c_str(), cache.c_str()), 0);
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_EQ(blend_table[1][1], 0);
}

TEST_F(ColourTables, UnwritableCacheStillComputesTheTables)
{
    write_palette_file(bitmap, duplicate_palette());
    const std::string nowhere = (folder / "no_such_folder" / "palfile.dat").string();
    ASSERT_EQ(build_colour_tables(bitmap.c_str(), nowhere.c_str()), 1);
    EXPECT_EQ(blend_table[1][2], 1);
    EXPECT_EQ(tint_tables[0][5], 4);
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
