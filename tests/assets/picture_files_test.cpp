// The pictures the game and the editor load: sizes, the shared palette, and a picture in every
// rectangle that the code reads from a fixed place.
#include <gtest/gtest.h>

#include <set>

#include "../support/game_data.h"
#include "asset_readers.h"
#include "stage/stage_types.h"
#include "stage/startup_tables.h"

using namespace asset_check;

namespace {

struct PictureFile {
    const char* name;
    int w, h;
};

// The background pairs the build made: "backNN_a" above "backNN_b".
std::vector<std::string> background_pairs()
{
    std::vector<std::string> names;
    for (const fs::path& e : test_support::game_data_entries("bmp")) {
        const std::string n = e.stem().string();
        if (n.rfind("back", 0) == 0 && n.size() > 2 && n.substr(n.size() - 2) == "_a") names.push_back(n.substr(0, n.size() - 2));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<PictureFile> pictures()
{
    static std::vector<std::string> names;  // keeps the names the cases point to
    std::vector<PictureFile> list = {
        {"chr", 640, 384},
        {"beam", 385, 195},
        {"chip", 320, 320},
        {"explode", 320, 320},
        {"enemy", 480, 480},
        {"title", 320, 320},
        {"over", 320, 320},
        {"cong", 320, 320},
    };
    if (names.empty())
        for (const std::string& pair : background_pairs()) names.push_back(pair + "_a"), names.push_back(pair + "_b");
    for (const std::string& n : names) list.push_back({n.c_str(), 320, 240});
    return list;
}

void PrintTo(const PictureFile& p, std::ostream* os) { *os << p.name; }

class PictureFileTest : public ::testing::TestWithParam<PictureFile> {};

TEST_P(PictureFileTest, IsEightBitAtItsSlotSizeWithThePaletteAsColourTable)
{
    const PictureFile& p = GetParam();
    Bitmap pal = read_bitmap(game_dir() / "pal.bmp");
    Bitmap bm = read_bitmap(game_dir() / "bmp" / (std::string(p.name) + ".bmp"));
    ASSERT_TRUE(pal.ok);
    ASSERT_TRUE(bm.ok) << p.name;
    EXPECT_EQ(bm.w, p.w);
    EXPECT_EQ(bm.h, p.h);
    EXPECT_EQ(bm.colours, pal.colours) << p.name << " must use the game palette exactly";
}

INSTANTIATE_TEST_SUITE_P(Shipped, PictureFileTest, ::testing::ValuesIn(pictures()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Palette, HasDistinctColoursAndTheTextColours)
{
    Bitmap pal = read_bitmap(game_dir() / "pal.bmp");
    ASSERT_TRUE(pal.ok);
    // Distinct entries keep every picture's indices through the nearest-colour load.
    std::set<uint32_t> seen(pal.colours.begin(), pal.colours.end());
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(pal.colours[0], 0x000000u) << "index 0 is black, the colour key";
    for (uint32_t c : {0xFFFFFFu, 0x0000FFu, 0x000080u}) EXPECT_TRUE(seen.count(c)) << std::hex << c;
}

TEST(Palette, HitFlashColoursAreBrighterVersionsOfTheSpriteColours)
{
    Bitmap pal = read_bitmap(game_dir() / "pal.bmp");
    Bitmap enemy = read_bitmap(game_dir() / "bmp" / "enemy.bmp");
    ASSERT_TRUE(pal.ok && enemy.ok);
    auto luma = [](uint32_t c) { return 0.3 * (c >> 16) + 0.59 * ((c >> 8) & 255) + 0.11 * (c & 255); };
    std::set<int> used(enemy.px.begin(), enemy.px.end());
    used.erase(0);
    for (int i : used) {
        ASSERT_LT(i, 206) << "enemy colour " << i << " has no flash entry 50 above it";
        double l = luma(pal.colours[size_t(i)]);
        EXPECT_GT(luma(pal.colours[size_t(i + 50)]), l + 0.3 * (255 - l)) << "index " << i;
    }
}

// Every rectangle read from a fixed place, with what it must show.
struct FixedRect {
    std::string file, what;
    int x0, y0, x1, y1;
};

std::vector<FixedRect> fixed_rects()
{
    std::vector<FixedRect> r;
    // Body animations: row 0 stand (1 frame), 1 walk (5), 2 run (4), 3 shoot (6), each hero at
    // +128, facing right 64 below facing left.
    const struct {
        int x, frames;
        const char* name;
    } anims[] = {{0, 1, "stand"}, {0, 5, "walk"}, {160, 4, "run"}, {288, 6, "shoot"}};
    for (int hero = 0; hero < 2; ++hero)
        for (int facing = 0; facing < 2; ++facing)
            for (auto& a : anims)
                for (int f = 0; f < a.frames; ++f) {
                    int x = a.x + 32 * f, y = 128 * hero + 64 * facing;
                    r.push_back({"chr", std::string(a.name) + " hero " + std::to_string(hero) + (facing ? " right" : " left") + " frame " + std::to_string(f), x, y, x + 32, y + 64});
                }
    const int aura[4][2] = {{0, 256}, {0, 320}, {128, 256}, {128, 320}};
    for (int lvl = 0; lvl < 4; ++lvl)
        for (int f = 0; f < 4; ++f)
            r.push_back({"chr", "aura " + std::to_string(lvl + 1) + " frame " + std::to_string(f), aura[lvl][0] + 32 * f,
                         aura[lvl][1], aura[lvl][0] + 32 * f + 32, aura[lvl][1] + 64});
    r.push_back({"chr", "menu cursor", 448, 64, 480, 96});
    r.push_back({"chr", "editor start marker", 0, 64, 32, 128});
    r.push_back({"chr", "gauge frame", 256, 288, 288, 384});
    r.push_back({"chr", "score and time label", 256, 256, 287, 280});
    r.push_back({"chr", "energy line", 288, 288, 298, 289});
    r.push_back({"chr", "hit-point line", 288, 289, 298, 290});
    r.push_back({"chr", "portrait 0", 288, 320, 320, 352});
    r.push_back({"chr", "portrait 1", 288, 352, 320, 384});
    for (int d = 0; d < 10; ++d) {
        r.push_back({"chr", "small digit " + std::to_string(d), 288 + 7 * d, 256, 295 + 7 * d, 267});
        r.push_back({"chr", "large digit " + std::to_string(d), 320 + 7 * d, 320, 327 + 7 * d, 352});
    }
    // Shots: level 0, 1, 2, 4, both rows.
    const struct {
        int x, w, y, h, frames;
    } shots[] = {{0, 19, 0, 14, 1}, {0, 32, 36, 18, 5}, {160, 32, 32, 32, 7}, {0, 96, 96, 48, 4}};
    const int levels[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
        for (int facing = 0; facing < 2; ++facing)
            for (int f = 0; f < shots[i].frames; ++f) {
                int x = shots[i].x + f * shots[i].w, y = shots[i].y + facing * shots[i].h;
                r.push_back({"beam", "shot level " + std::to_string(levels[i]) + " frame " + std::to_string(f) + (facing ? " right" : " left"),
                             x, y, x + shots[i].w, y + shots[i].h});
            }
    for (int f = 0; f < 9; ++f) r.push_back({"explode", "explosion " + std::to_string(f), 0, 32 * f, 32, 32 * f + 32});
    for (const char* s : {"title", "over", "cong"}) r.push_back({s, "screen picture", 0, 0, 320, 320});
    return r;
}

TEST(FixedRectangles, EachLiesInsideItsBitmapAndHoldsAPicture)
{
    std::map<std::string, Bitmap> bitmaps;
    for (const FixedRect& r : fixed_rects()) {
        if (!bitmaps.count(r.file)) bitmaps[r.file] = read_bitmap(game_dir() / "bmp" / (r.file + ".bmp"));
        const Bitmap& bm = bitmaps[r.file];
        ASSERT_TRUE(bm.ok) << r.file;
        ASSERT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= bm.w && r.y1 <= bm.h) << r.file << ": " << r.what;
        EXPECT_TRUE(bm.has_picture(r.x0, r.y0, r.x1, r.y1)) << r.file << ": " << r.what << " is empty";
    }
}

TEST(FixedRectangles, FacingRightRowsAreTheMirrorOfFacingLeft)
{
    // Walk frame 1 of hero 0: a picture drawn the wrong way round would break the facing rule.
    Bitmap chr = read_bitmap(game_dir() / "bmp" / "chr.bmp");
    ASSERT_TRUE(chr.ok);
    int mismatches = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) mismatches += chr.at(32 + x, y) != chr.at(32 + 31 - x, 64 + y);
    EXPECT_EQ(mismatches, 0);
}

TEST(KindTables, EveryRectangleOfEnemyDatAndObjDatLiesInsideItsBitmapAndShowsSomething)
{
    // Read through the game's own table readers, as the game does at start-up.
    Bitmap enemy = read_bitmap(game_dir() / "bmp" / "enemy.bmp");
    Bitmap chip = read_bitmap(game_dir() / "bmp" / "chip.bmp");
    ASSERT_TRUE(enemy.ok && chip.ok);
    for (auto& k : enemy_kinds) k = SpriteAnim{};
    for (auto& k : obj_kinds) k = ObjKind{};
    read_enemy_kinds((game_dir() / "enemy.dat").c_str());
    read_obj_kinds((game_dir() / "obj.dat").c_str());
    for (int k = 0; k < 7; ++k) {
        const SpriteAnim& e = enemy_kinds[k];
        SCOPED_TRACE(std::string("enemy ") + char('a' + k));
        ASSERT_GT(e.width, 0) << "enemy.dat has no row for it";
        ASSERT_GT(e.height, 0);
        EXPECT_GT(e.frame_ticks, 0);
        EXPECT_GE(e.last_frame, 1) << "a walking kind needs frames";
        // The kinds that walk the floor stand 48 high, so that a shot from a standing hero's
        // chest meets them; the flyer turns into the shelled kind where it is stomped, so it
        // shares its height. The two hoppers may stay one cell high.
        if (std::string("abdfg").find(char('a' + k)) != std::string::npos)
            EXPECT_EQ(e.height, 48);
        else
            EXPECT_GE(e.height, 32);
        for (int facing = 0; facing < 2; ++facing)
            for (int f = 0; f <= e.last_frame; ++f) {
                int x = e.src_x + f * e.width, y = e.src_y + facing * e.height;
                ASSERT_TRUE(x >= 0 && y >= 0 && x + e.width <= enemy.w && y + e.height <= enemy.h) << "frame " << f;
                EXPECT_TRUE(enemy.has_picture(x, y, x + e.width, y + e.height)) << "frame " << f << " is empty";
                // Only sprite-band colours, whose entries 50 higher are their flash.
                for (int yy = y; yy < y + e.height; ++yy)
                    for (int xx = x; xx < x + e.width; ++xx) ASSERT_LT(enemy.at(xx, yy), 50) << "at " << xx << "," << yy;
            }
    }

    std::set<std::pair<int, int>> places;
    for (int k = 0; k < 26; ++k) {
        const ObjKind& o = obj_kinds[k];
        SCOPED_TRACE(std::string("object ") + char('A' + k));
        ASSERT_TRUE(o.src_x >= 0 && o.src_y >= 0 && o.src_x + 32 <= chip.w && o.src_y + 32 <= chip.h);
        EXPECT_TRUE(chip.has_picture(o.src_x, o.src_y, o.src_x + 32, o.src_y + 32)) << "empty picture";
        places.insert({o.src_x, o.src_y});
    }
    EXPECT_EQ(places.size(), 26u) << "two kinds share one picture (or obj.dat misses a row)";
}

TEST(Backgrounds, HalvesTileSideBySideAndStackWithoutASeam)
{
    // The right column must continue into the left one, and the upper half's last row into
    // the lower half's first, about as smoothly as neighbouring columns inside the picture.
    const std::vector<std::string> pairs = background_pairs();
    EXPECT_GE(pairs.size(), 10u) << "at least ten backdrops";
    for (const std::string& name : pairs) {
        Bitmap a = read_bitmap(game_dir() / "bmp" / (name + "_a.bmp"));
        Bitmap b = read_bitmap(game_dir() / "bmp" / (name + "_b.bmp"));
        ASSERT_TRUE(a.ok && b.ok) << name;
        auto diff = [&](const Bitmap& m, int x0, int x1) {
            long d = 0;
            for (int y = 0; y < m.h; ++y) {
                uint32_t p = m.colours[m.at(x0, y)], q = m.colours[m.at(x1, y)];
                for (int s = 0; s < 24; s += 8) d += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
            }
            return d;
        };
        for (const Bitmap* m : {&a, &b}) {
            long inner = diff(*m, 159, 160) + diff(*m, 160, 161);
            EXPECT_LE(diff(*m, 319, 0), inner * 2 + m->h * 24) << name << ": seam when tiled";
        }
        long stack = 0, within = 0;
        for (int x = 0; x < 320; ++x) {
            uint32_t p = a.colours[a.at(x, 239)], q = b.colours[b.at(x, 0)], r = b.colours[b.at(x, 1)];
            for (int s = 0; s < 24; s += 8) {
                stack += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
                within += std::abs(int((q >> s) & 255) - int((r >> s) & 255));
            }
        }
        EXPECT_LE(stack, within * 2 + 320 * 24) << name << ": seam between the halves";
    }
}

TEST(Icons, EachProgramHasPngIconsFrom16To256)
{
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const char* prog : {"pipola", "pipoedit"})
        for (int size : {16, 32, 48, 64, 128, 256}) {
            auto b = read_bytes(game_dir() / "icons" / (std::string(prog) + "_" + std::to_string(size) + ".png"));
            ASSERT_GT(b.size(), 33u) << prog << " " << size;
            EXPECT_TRUE(std::equal(sig, sig + 8, b.begin()));
            uint32_t w = uint32_t(b[16]) << 24 | uint32_t(b[17]) << 16 | uint32_t(b[18]) << 8 | b[19];
            EXPECT_EQ(w, uint32_t(size));
        }
}

}  // namespace
