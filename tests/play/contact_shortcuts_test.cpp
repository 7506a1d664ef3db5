// The contact pass's shortcuts pass over the map objects out of everyone's reach and look the
// enemies up by column. One pass with them must leave the world exactly as one pass without
// them, at the edges of each reach, and when the pass itself moves what the reaches are taken
// from: a shot thrown back by a deadly block, objects built in later slots, the map scrolled by
// stink objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../support/case_names.h"
#include "core/random.h"
#include "enemies_fixture.h"
#include "play/contact_shortcuts.h"
#include "play/enemies.h"
#include "play/map_column_index.h"
#include "play/map_objects.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "play/player.h"
#include "stage/stage_setup.h"
#include "stage/stage_types.h"

namespace enemy_test {
namespace {

constexpr int32_t SHOT_W = 19;  // level 0
constexpr int32_t FAR = 5000;  // world X well away from the character and the enemies

class ShortcutWorld : public EnemyWorld {
public:
    using EnemyWorld::add_blocks;
    using EnemyWorld::add_enemy;
    void TestBody() override {}

    int object(char letter, int32_t x, int32_t y)
    {
        MapObj& o = map_objs[0][next_obj];
        const int32_t kind = letter - 'A';
        o = {x, x, y, y, kind, kind, 0};
        return next_obj++;
    }
    // A level-0 shot at screen X x, world Y y.
    void shot(int slot, int32_t x, int32_t y, int32_t facing)
    {
        shots[slot] = Shot{x, y, 1, 0, 3, 0, 0, 1, facing};
    }
    void player_at(int32_t y)
    {
        players[0].x = PLAYER_SCREEN_X;
        players[0].y = y;
    }
};

template <class T>
void append(std::vector<uint8_t>& out, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

std::vector<uint8_t> world_state()
{
    std::vector<uint8_t> s;
    append(s, map_objs[0]);
    append(s, enemies[0]);
    append(s, shots);
    append(s, fragments);
    append(s, players);
    append(s, scroll_x);
    append(s, score);
    append(s, player_dying);
    append(s, random_state);
    return s;
}

struct Scene {
    const char* name;
    void (*build)(ShortcutWorld& w);
    void (*check)();  // the world after the pass
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class ContactShortcuts : public ShortcutWorld, public testing::WithParamInterface<Scene> {};

TEST_P(ContactShortcuts, OnePassLeavesTheWorldAsWithoutThem)
{
    player_away();
    GetParam().build(*this);
    const std::vector<uint8_t> before = world_state();
    struct Saved {
        MapObj map[MAX_MAP_OBJS];
        EnemyRecord enemy[MAX_ENEMIES];
        Shot shot[MAX_SHOTS];
        Fragment fragment[MAX_FRAGMENTS];
        PlayerRecord player[PLAYER_COUNT];
        int32_t scroll, points, dying;
        uint32_t random;
    };
    static Saved saved;
    std::memcpy(saved.map, map_objs[0], sizeof saved.map);
    std::memcpy(saved.enemy, enemies[0], sizeof saved.enemy);
    std::memcpy(saved.shot, shots, sizeof saved.shot);
    std::memcpy(saved.fragment, fragments, sizeof saved.fragment);
    std::memcpy(saved.player, players, sizeof saved.player);
    saved.scroll = scroll_x;
    saved.points = score;
    saved.dying = player_dying;
    saved.random = random_state;
    auto put_back = [&] {
        std::memcpy(map_objs[0], saved.map, sizeof saved.map);
        std::memcpy(enemies[0], saved.enemy, sizeof saved.enemy);
        std::memcpy(shots, saved.shot, sizeof saved.shot);
        std::memcpy(fragments, saved.fragment, sizeof saved.fragment);
        std::memcpy(players, saved.player, sizeof saved.player);
        scroll_x = saved.scroll;
        score = saved.points;
        player_dying = saved.dying;
        random_state = saved.random;
    };

    use_contact_shortcuts(false);
    collide_map();
    const std::vector<uint8_t> without = world_state();

    put_back();
    ASSERT_EQ(world_state(), before);
    use_contact_shortcuts(true);
    collide_map();
    EXPECT_TRUE(world_state() == without);
    GetParam().check();

    // And through the map objects' files, as the search plays.
    put_back();
    use_map_column_index(true);
    collide_map();
    use_map_column_index(false);
    EXPECT_TRUE(world_state() == without) << "through the files";
    GetParam().check();
}

const Scene SCENES[] = {
    // A shot's left corner on an object's right edge, and its right corner on an object's left
    // edge: both hit. One pixel further each way, none does.
    {"shot_reaches_32_before_its_left_edge",
     [](ShortcutWorld& w) {
         w.shot(0, 1000, 100, 1);
         w.object('D', 1000 - 32 - scroll_x, 100);
     },
     [] { EXPECT_EQ(map_objs[0][0].kind, KIND_NONE); }},
    {"shot_misses_33_before_its_left_edge",
     [](ShortcutWorld& w) {
         w.shot(0, 1000, 100, 1);
         w.object('D', 1000 - 33 - scroll_x, 100);
     },
     [] { EXPECT_EQ(map_objs[0][0].kind, OBJ_BREAKABLE); }},
    {"shot_reaches_to_its_right_edge",
     [](ShortcutWorld& w) {
         w.shot(0, 1000, 100, 1);
         w.object('D', 1000 + SHOT_W - scroll_x, 100);
     },
     [] { EXPECT_EQ(map_objs[0][0].kind, KIND_NONE); }},
    {"shot_misses_past_its_right_edge",
     [](ShortcutWorld& w) {
         w.shot(0, 1000, 100, 1);
         w.object('D', 1000 + SHOT_W + 1 - scroll_x, 100);
     },
     [] { EXPECT_EQ(map_objs[0][0].kind, OBJ_BREAKABLE); }},
    {"the_furthest_of_two_shots_counts",
     [](ShortcutWorld& w) {
         w.shot(0, 1000, 100, 1);
         w.shot(3, 1400, 100, 1);
         w.object('D', 1400 + SHOT_W - scroll_x, 100);
     },
     [] { EXPECT_EQ(map_objs[0][0].kind, KIND_NONE); }},
    // Thrown back by a deadly block, the shot lands by a block it could not reach before, and
    // that block comes later in the same pass.
    {"a_shot_thrown_back_hits_later_in_the_pass",
     [](ShortcutWorld& w) {
         w.shot(0, 1000, 100, 1);
         w.object('C', 1000 + 5 - scroll_x, 100);
         w.object('D', 1000 - SHOT_W - 32 - 20 - scroll_x, 100);
     },
     [] {
         EXPECT_EQ(shots[0].facing, 0);
         EXPECT_EQ(map_objs[0][1].kind, KIND_NONE);
     }},
    // A set-off falling trap falls wherever it is.
    {"a_falling_trap_far_away_falls",
     [](ShortcutWorld& w) {
         const int slot = w.object('Y', FAR, 100);
         map_objs[0][slot].state = 1;
     },
     [] { EXPECT_EQ(map_objs[0][0].y, 104); }},
    // Enemies 24 pixels from an object touch its walls, at either side and on either side of
    // X 0, where columns round down.
    {"an_enemy_24_right_of_a_block_meets_its_wall",
     [](ShortcutWorld& w) {
         w.object('A', FAR, FLOOR_Y - 32);
         w.add_enemy('a', FAR + 24, FLOOR_Y - 32, 0);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_left, 1); }},
    {"an_enemy_24_left_of_a_block_meets_its_wall",
     [](ShortcutWorld& w) {
         w.object('A', FAR, FLOOR_Y - 32);
         w.add_enemy('a', FAR - 24, FLOOR_Y - 32, 1);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_right, 1); }},
    // 24 pixels away and a column before or after the one 23 pixels away.
    {"an_enemy_24_left_in_the_column_before",
     [](ShortcutWorld& w) {
         w.object('A', 32 * 156 + 23, FLOOR_Y - 32);
         w.add_enemy('a', 32 * 156 - 1, FLOOR_Y - 32, 1);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_right, 1); }},
    {"an_enemy_24_right_in_the_column_after",
     [](ShortcutWorld& w) {
         w.object('A', 32 * 157 - 24, FLOOR_Y - 32);
         w.add_enemy('a', 32 * 157, FLOOR_Y - 32, 0);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_left, 1); }},
    {"a_block_24_left_in_the_column_before",
     [](ShortcutWorld& w) {
         w.object('A', 32 * 157 - 1, FLOOR_Y - 32);
         w.add_enemy('a', 32 * 157 + 23, FLOOR_Y - 32, 0);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_left, 1); }},
    {"a_block_24_right_in_the_column_after",
     [](ShortcutWorld& w) {
         w.object('A', 32 * 157, FLOOR_Y - 32);
         w.add_enemy('a', 32 * 157 - 24, FLOOR_Y - 32, 1);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_right, 1); }},
    {"an_enemy_left_of_x_0_meets_a_wall_right_of_it",
     [](ShortcutWorld& w) {
         w.object('A', 8, FLOOR_Y - 32);
         w.add_enemy('a', 8 - 24, FLOOR_Y - 32, 1);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_right, 1); }},
    {"an_enemy_right_of_x_0_meets_a_wall_left_of_it",
     [](ShortcutWorld& w) {
         w.object('A', -40, FLOOR_Y - 32);
         w.add_enemy('a', -40 + 24, FLOOR_Y - 32, 0);
     },
     [] { EXPECT_EQ(enemies[0][0].wall_left, 1); }},
    {"an_enemy_256_columns_away_shares_a_file_and_is_not_touched",
     [](ShortcutWorld& w) {
         w.object('A', FAR, FLOOR_Y - 32);
         w.add_enemy('a', FAR + 24 + 256 * 32, FLOOR_Y - 32, 0);
         w.add_enemy('a', FAR + 24, FLOOR_Y - 32, 0);
     },
     [] {
         EXPECT_EQ(enemies[0][0].wall_left, 0);
         EXPECT_EQ(enemies[0][1].wall_left, 1);
     }},
    {"an_enemy_stands_on_the_last_of_several_blocks",
     [](ShortcutWorld& w) {
         w.add_blocks(FAR - 64, FAR + 96, FLOOR_Y);
         w.add_enemy('a', FAR, FLOOR_Y - 34, 0);
     },
     [] {
         EXPECT_EQ(enemies[0][0].on_ground, 1);
         EXPECT_EQ(enemies[0][0].y, FLOOR_Y - 32);
     }},
    // The character's reach: 63 pixels sideways is near, 64 is not; a stink object pushes from
    // up to 69 away, but only from within that reach.
    // (Scrolled so that the reach ends on the edge of a column of 32 pixels.)
    {"a_stink_object_63_left_of_the_character_pushes",
     [](ShortcutWorld& w) {
         scroll_x = 2;
         w.player_at(FLOOR_Y - 64);
         w.object('P', PLAYER_SCREEN_X - 63 - scroll_x, FLOOR_Y - 64);
     },
     [] { EXPECT_EQ(scroll_x, 0); }},
    {"a_stink_object_63_right_of_the_character_pushes",
     [](ShortcutWorld& w) {
         scroll_x = -1;
         w.player_at(FLOOR_Y - 64);
         w.object('P', PLAYER_SCREEN_X + 63 - scroll_x, FLOOR_Y - 64);
     },
     [] { EXPECT_EQ(scroll_x, 1); }},
    {"a_stink_object_64_right_of_the_character_does_not",
     [](ShortcutWorld& w) {
         w.player_at(FLOOR_Y - 64);
         w.object('P', PLAYER_SCREEN_X + 64 - scroll_x, FLOOR_Y - 64);
     },
     [] { EXPECT_EQ(scroll_x, 0); }},
    {"a_coin_overlapping_the_character_is_taken",
     [](ShortcutWorld& w) {
         w.player_at(FLOOR_Y - 64);
         w.object('Z', PLAYER_SCREEN_X + 20 - scroll_x, FLOOR_Y - 50);
     },
     [] { EXPECT_EQ(map_objs[0][0].kind, KIND_NONE); }},
    // Stink objects push the map under the character while the pass goes on: an object that was
    // out of reach when the pass began comes into it.
    {"stink_objects_bring_a_later_object_into_reach",
     [](ShortcutWorld& w) {
         w.player_at(FLOOR_Y - 64);
         for (int i = 0; i < 6; ++i) w.object('P', PLAYER_SCREEN_X - 40 - scroll_x, FLOOR_Y - 64 - i);
         w.object('P', PLAYER_SCREEN_X + 64 - scroll_x, FLOOR_Y - 64);
     },
     [] { EXPECT_EQ(scroll_x, -12 + 2); }},
    // Blocks built by a bump land in free slots, later ones among them, next to the character.
    {"blocks_built_in_the_pass_are_met_in_it",
     [](ShortcutWorld& w) {
         w.player_at(FLOOR_Y - 64);
         w.object('H', PLAYER_SCREEN_X - scroll_x, FLOOR_Y - 64 - 20);
         players[0].jump_phase = 10;
     },
     [] { EXPECT_EQ(map_objs[0][0].kind, OBJ_BLOCK); }},
};

// The enemies updated in the middle of a pass (a stage restarted by a miss) are no longer where
// the pass filed them: the rest of the pass finds them where they are.
TEST_F(ShortcutWorld, EnemiesUpdatedInThePassAreFoundWhereTheyAreNow)
{
    player_away();
    const int block = object('A', FAR, FLOOR_Y - 32);
    EnemyRecord& e = add_enemy('a', FAR + 400, FLOOR_Y - 32, 0);
    e.speed = 0;
    clear_enemy_contacts();
    e.x = FAR + 24;  // as a restart puts it back at home
    update_enemies();
    enemy_map_contacts(block);
    EXPECT_EQ(e.wall_left, 1);
}

// A pass that draws nothing runs the enemies' timers only in the slots the last contact pass
// found in use; a stage set-up in between (a miss) can put an enemy into any slot, here one that
// falls out of the stage at once and then comes back home.
TEST_F(ShortcutWorld, AQuietPassAfterAStageSetUpSeesEverySlot)
{
    player_away();
    add_blocks(0, 320, FLOOR_Y);
    add_enemy('a', 64, FLOOR_Y - 32, 0);
    EnemyRecord& far = enemies[0][5];
    far = {};
    far.home_x = 100000;
    far.home_y = 5000;  // below the stage: it falls out as the stage is settled
    far.home_kind = 0;
    far.home_hp = 10;
    far.kind = KIND_NONE;
    collide_map();
    ASSERT_EQ(enemy_slots_live(), 1);

    setup_stage();
    ASSERT_EQ(far.kind, KIND_NONE);
    ASSERT_EQ(far.hp, 10);
    set_play_drawing(false);
    draw_play_screen();
    set_play_drawing(true);
    EXPECT_EQ(far.kind, 0) << "back home, well off the screen";
}

// ---- the map objects' files, which the search's contact passes go through ----------------

class FiledWorld : public ShortcutWorld {
protected:
    // No map object and no enemy.
    void empty_world()
    {
        for (MapObj& o : map_objs[0]) o = {0, 0, 0, 0, KIND_NONE, KIND_NONE, 0};
        for (EnemyRecord& e : enemies[0]) {
            e = {};
            e.kind = e.home_kind = KIND_NONE;
        }
        next_obj = 0;
        next_enemy = 0;
    }

    // Empties the map and the enemies, builds the scene afresh and runs one pass, through the
    // files (turned on before the scene is built) or testing every enemy against every object;
    // the world after it.
    template <class Build>
    std::vector<uint8_t> one_pass(const Build& build, bool files)
    {
        empty_world();
        scroll_x = 0;
        score = 0;
        random_state = 1;
        player_away();
        use_map_column_index(files);
        use_contact_shortcuts(files);
        build();
        collide_map();
        use_map_column_index(false);
        use_contact_shortcuts(true);
        return world_state();
    }
};

// An enemy standing on a block meets a second block at every place around it, for enemies of
// several heights and at every place in a column: the files take every block that touches it
// (a wall, a step down, a block over its head that takes its footing away), up to the last
// pixel of the enemies' reach each way. (A kind table may give a height below 0.)
TEST_F(FiledWorld, AnEnemyMeetsEveryBlockItReachesThroughTheFiles)
{
    int touched = 0;
    for (int32_t height : {20, 32, 48, -60}) {
        enemy_kinds[0].height = height;
        for (int32_t in_column : {0, 8, 23, 31}) {
            const int32_t ex = 32 * 156 + in_column;
            const int32_t ey = FLOOR_Y - height;
            for (int32_t dx = -26; dx <= 26; ++dx) {
                if (dx > -20 && dx < 20 && dx % 8 != 0) continue;
                for (int32_t dy = std::min(height, 0) - ENEMY_REACH_ABOVE - 4;
                     dy <= std::max(height, 0) + ENEMY_REACH_BELOW + 4; ++dy) {
                    auto scene = [&] {
                        object('A', ex, FLOOR_Y);
                        object('A', ex + dx, ey + dy);
                        add_enemy('a', ex, ey, 0);
                    };
                    const std::vector<uint8_t> walked = one_pass(scene, false);
                    ASSERT_EQ(one_pass(scene, true), walked)
                        << "height " << height << ", enemy at " << ex << ", block " << dx << " right and " << dy
                        << " below its top";
                    touched += enemies[0][0].on_ground == 0 || enemies[0][0].y != ey || enemies[0][0].wall_left == 1 ||
                               enemies[0][0].wall_right == 1;
                }
            }
        }
    }
    EXPECT_GT(touched, 500) << "the blocks are to touch the enemy in many of the places";
}

// Set down on a block a few pixels lower, an enemy reaches further down, and a block in a later
// slot that lay out of its reach when the pass began sets it down again.
TEST_F(FiledWorld, AnEnemySetDownInThePassReachesFurtherDown)
{
    const int32_t ey = FLOOR_Y - 32;
    auto steps = [&] {
        for (int32_t step = 1; step <= 3; ++step) object('A', FAR, FLOOR_Y + 3 * step);
        add_enemy('a', FAR, ey, 0);
    };
    const std::vector<uint8_t> walked = one_pass(steps, false);
    ASSERT_EQ(enemies[0][0].y, ey + 9);
    EXPECT_EQ(one_pass(steps, true), walked);
    EXPECT_EQ(enemies[0][0].y, ey + 9);
}

// Objects away from home are taken wherever they are, with an enemy there to meet them: a
// block pushed, one sunk, one built in a free slot. Each is taken when it moved after the files
// were made and was named, and when it was away already as they were made.
TEST_F(FiledWorld, ObjectsAwayFromHomeAreTakenWhereTheyAre)
{
    struct Away {
        const char* name;
        int32_t dx, dy;
        bool built;
    };
    for (const Away& a : {Away{"pushed", 200, 0, false}, Away{"sunk", 0, 200, false}, Away{"built", 0, 0, true}}) {
        auto away = [&](bool filed_at_home) {
            return [&, filed_at_home] {
                const int slot = object('A', FAR - a.dx, FLOOR_Y - a.dy);
                MapObj& o = map_objs[0][slot];
                if (a.built) o.kind = o.home_kind = KIND_NONE;
                add_enemy('a', FAR, FLOOR_Y - 34, 0);
                if (filed_at_home) map_column_index_ready();
                o.x = FAR;
                o.y = FLOOR_Y;
                o.kind = OBJ_BLOCK;
                if (filed_at_home) map_object_moved(slot);
            };
        };
        const std::vector<uint8_t> walked = one_pass(away(false), false);
        ASSERT_EQ(enemies[0][0].on_ground, 1) << a.name;
        EXPECT_EQ(one_pass(away(true), true), walked) << a.name << ", moved after the files were made";
        EXPECT_EQ(one_pass(away(false), true), walked) << a.name << ", away as the files were made";
    }
}

// Blocks a tower builds and the coin a coin block makes go into free slots; in the next pass
// an enemy meets them: a falling one is set down on the tower's third block, and the coin over
// the head of one standing takes its footing away.
TEST_F(FiledWorld, WhatPlayBuildsInFreeSlotsIsMetInTheNextPass)
{
    auto tower = [&] {
        const int slot = object('J', FAR, FLOOR_Y);
        add_enemy('a', FAR, FLOOR_Y - 3 * 32 - 34, 0);
        map_column_index_ready();
        object_contact_effect(map_objs[0][slot], CONTACT_ABOVE);
    };
    const std::vector<uint8_t> walked = one_pass(tower, false);
    ASSERT_EQ(enemies[0][0].y, FLOOR_Y - 4 * 32);
    EXPECT_EQ(one_pass(tower, true), walked) << "the tower";

    auto coin = [&] {
        const int slot = object('G', FAR, FLOOR_Y);
        object('A', FAR, FLOOR_Y + 22);
        add_enemy('a', FAR, FLOOR_Y - 10, 0);
        map_column_index_ready();
        object_contact_effect(map_objs[0][slot], CONTACT_ABOVE);
    };
    const std::vector<uint8_t> without_coin = one_pass(coin, false);
    ASSERT_EQ(map_objs[0][2].kind, OBJ_COIN);
    ASSERT_EQ(enemies[0][0].on_ground, 0);
    EXPECT_EQ(one_pass(coin, true), without_coin) << "the coin";
}

// The check the comparison tests make: an object away from home that the moved set does not
// name is refused, and named it is taken.
TEST_F(FiledWorld, TheCheckRefusesAnObjectAwayFromHomeAndUnnamed)
{
    const int slot = object('A', FAR, FLOOR_Y);
    use_map_column_index(true);
    ASSERT_TRUE(map_column_index_ready());
    EXPECT_TRUE(map_column_index_covers());
    map_objs[0][slot].x += 32;
    EXPECT_FALSE(map_column_index_covers());
    map_object_moved(slot);
    EXPECT_TRUE(map_column_index_covers());
    uint64_t none[MAP_SLOT_WORDS] = {};
    map_column_index_set_moved(none);
    EXPECT_FALSE(map_column_index_covers());
    map_objs[0][slot].x -= 32;
    map_objs[0][slot].y += 1;
    EXPECT_FALSE(map_column_index_covers());
    map_objs[0][slot].y -= 1;
    EXPECT_TRUE(map_column_index_covers());
    use_map_column_index(false);
}

// ---- enemies settled as the pass begins, far from the character and the shots ----------------

// An enemy is settled at once only when its reach lies beyond the margin on either side of the
// span where the character and the shots act, in columns holding nothing away from home, and
// when no switch can turn what it meets; settled, it has its contacts and is left out of the
// files.
TEST_F(FiledWorld, AFarEnemyIsSettledOnlyWhereNothingInThePassCanReachItsObjects)
{
    constexpr int32_t BUSY_FIRST = 2000;
    constexpr int32_t BUSY_LAST = 2100;
    constexpr int32_t CLEAR = ENEMY_REACH_SIDEWAYS + ENEMY_SETTLE_MARGIN;
    struct Case {
        const char* name;
        int32_t x;
        char under;  // the object under the enemy
        bool moved_beside;  // a block away from home in its column
        bool settled;
    };
    const Case cases[] = {
        {"left_beyond_the_margin", BUSY_FIRST - CLEAR - 1, 'A', false, true},
        {"left_at_the_margin", BUSY_FIRST - CLEAR, 'A', false, false},
        {"right_beyond_the_margin", BUSY_LAST + CLEAR + 1, 'A', false, true},
        {"right_at_the_margin", BUSY_LAST + CLEAR, 'A', false, false},
        {"on_a_wall_a_switch_turns_off", FAR, 'R', false, false},
        {"on_a_wall_a_switch_turns_on", FAR, 'T', false, false},
        {"beside_a_block_away_from_home", FAR, 'A', true, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> walked;
        for (bool files : {false, true}) {
            empty_world();
            object(c.under, c.x, FLOOR_Y);
            if (c.moved_beside) {
                const int slot = object('A', c.x + 300, FLOOR_Y - 32);
                map_objs[0][slot].x = c.x + 8;
                map_objs[0][slot].home_kind = KIND_NONE;
            }
            add_enemy('a', c.x, FLOOR_Y - 32, 0);
            use_map_column_index(true);
            use_contact_shortcuts(files);
            ASSERT_TRUE(map_column_index_ready());
            const uint32_t before = enemies_settled;
            if (files)
                clear_enemy_contacts_settling(BUSY_FIRST, BUSY_LAST);
            else
                clear_enemy_contacts();
            EXPECT_EQ(enemies_settled - before, files && c.settled ? 1u : 0u) << c.name;
            EXPECT_EQ(enemy_settled(0), files && c.settled) << c.name;
            // Only the files' own turns meet the others.
            if (!enemy_settled(0))
                for (int slot = 0; slot < next_obj; ++slot) enemy_map_contacts(slot);
            use_map_column_index(false);
            use_contact_shortcuts(true);
            if (!files) walked = world_state();
        }
        EXPECT_EQ(world_state(), walked) << c.name;
        if (c.under == 'A' && !c.moved_beside) {
            EXPECT_EQ(enemies[0][0].on_ground, 1) << c.name;
        }
    }
}

// Builds a block in free slot 1 over the head of an enemy standing at (FAR, FLOOR_Y - 32), or
// takes it away.
void build_over(bool built)
{
    MapObj& o = map_objs[0][1];
    o = {FAR, 0, FLOOR_Y - 52, 0, built ? OBJ_BLOCK : KIND_NONE, KIND_NONE, 0};
    map_object_moved(1);
}

// The search plays the same frames from one place again and again, and what a settled enemy met
// is kept: the next pass must still meet the objects as they are then, one taken away, moved
// off or put back.
TEST_F(FiledWorld, ASettledEnemyMeetsTheObjectsAsTheyAreInEachPass)
{
    const int slot = object('A', FAR, FLOOR_Y);
    EnemyRecord& e = add_enemy('a', FAR, FLOOR_Y - 32, 0);
    e.speed = 0;
    use_map_column_index(true);
    struct Step {
        const char* name;
        void (*change)(MapObj& o, int slot);
        int32_t on_ground;
    };
    const Step steps[] = {
        {"standing", [](MapObj&, int) {}, 1},
        {"the block taken away", [](MapObj& o, int) { o.kind = KIND_NONE; }, 0},
        {"the block back", [](MapObj& o, int) { o.kind = OBJ_BLOCK; }, 1},
        // A block built over its head in a free slot takes its footing away, and gone again
        // gives it back.
        {"a block built over it", [](MapObj&, int) { build_over(true); }, 0},
        {"that block gone", [](MapObj&, int) { build_over(false); }, 1},
        // Pushed a little, it is still in the enemy's column: that enemy meets it in the pass.
        {"the block pushed a little", [](MapObj& o, int s) { o.x += 20; map_object_moved(s); }, 0},
        {"the block pushed off", [](MapObj& o, int s) { o.x += 180; map_object_moved(s); }, 0},
    };
    const uint32_t before = enemies_settled;
    for (const Step& step : steps) {
        step.change(map_objs[0][slot], slot);
        collide_map();
        EXPECT_EQ(e.on_ground, step.on_ground) << step.name;
        EXPECT_EQ(e.y, FLOOR_Y - 32) << step.name;
    }
    EXPECT_EQ(enemies_settled - before, 5u) << "all but the passes with a block away from home in its column";
    use_map_column_index(false);
}

// Set down step by step, an enemy reaches heights below those it was settled with: set down a
// little it stays settled, further it is left to the pass, put back as the pass found it.
TEST_F(FiledWorld, AnEnemySetDownFurtherThanItsSettlingTookIsLeftToThePass)
{
    const int32_t ey = FLOOR_Y - 32;
    for (const auto& [steps, settled] : {std::pair{2, 1u}, std::pair{5, 0u}}) {
        auto down = [&, steps = steps] {
            for (int32_t step = 1; step <= steps; ++step) object('A', FAR, FLOOR_Y + 3 * step);
            add_enemy('a', FAR, ey, 0);
        };
        const std::vector<uint8_t> walked = one_pass(down, false);
        ASSERT_EQ(enemies[0][0].y, ey + 3 * steps);
        const uint32_t before = enemies_settled;
        const uint32_t landings = enemy_landings;
        EXPECT_EQ(one_pass(down, true), walked) << steps << " steps";
        EXPECT_EQ(enemies_settled - before, settled) << steps << " steps";
        EXPECT_EQ(enemy_landings - landings, static_cast<uint32_t>(steps)) << steps << " steps";
    }
}

// A stage set up in the middle of a pass (a second miss in it) leaves the wall flags as they are:
// a settled enemy keeps the walls of the turns up to the one that set the stage up, as if it had
// met its objects turn by turn.
TEST_F(FiledWorld, AStageSetUpInThePassLeavesASettledEnemyTheWallsOfTheTurnsBefore)
{
    const int floor = object('A', FAR, FLOOR_Y);
    const int filler = object('A', 0, 0);
    const int wall = object('A', FAR - 22, FLOOR_Y - 32);
    ASSERT_LT(floor, filler);
    EnemyRecord& e = add_enemy('a', FAR, FLOOR_Y - 32, 0);
    use_map_column_index(true);
    ASSERT_TRUE(map_column_index_ready());
    for (const auto& [turn, kept] : {std::pair{wall - 1, 0}, std::pair{wall, 1}, std::pair{int(MAX_MAP_OBJS), 1}}) {
        clear_enemy_contacts_settling(0, 100);
        ASSERT_TRUE(enemy_settled(0));
        ASSERT_EQ(e.wall_left, 1);
        contact_pass_slot = turn;
        enemy_columns_forget();
        contact_pass_slot = MAX_MAP_OBJS;
        EXPECT_EQ(e.wall_left, kept) << "set up in the turn of slot " << turn;
        EXPECT_FALSE(enemy_settled(0));
    }
    use_map_column_index(false);
}

INSTANTIATE_TEST_SUITE_P(Edges, ContactShortcuts, testing::ValuesIn(SCENES), test_support::RowName());

}  // namespace
}  // namespace enemy_test
