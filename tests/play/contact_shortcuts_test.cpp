// The contact pass's shortcuts pass over the map objects out of everyone's reach and look the
// enemies up by column. One pass with them must leave the world exactly as one pass without
// them, at the edges of each reach, and when the pass itself moves what the reaches are taken
// from: a shot thrown back by a deadly block, objects built in later slots, the map scrolled by
// stink objects.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../support/case_names.h"
#include "core/random.h"
#include "enemies_fixture.h"
#include "play/contact_shortcuts.h"
#include "play/enemies.h"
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

    use_contact_shortcuts(false);
    collide_map();
    const std::vector<uint8_t> without = world_state();

    std::memcpy(map_objs[0], saved.map, sizeof saved.map);
    std::memcpy(enemies[0], saved.enemy, sizeof saved.enemy);
    std::memcpy(shots, saved.shot, sizeof saved.shot);
    std::memcpy(fragments, saved.fragment, sizeof saved.fragment);
    std::memcpy(players, saved.player, sizeof saved.player);
    scroll_x = saved.scroll;
    score = saved.points;
    player_dying = saved.dying;
    random_state = saved.random;
    ASSERT_EQ(world_state(), before);
    use_contact_shortcuts(true);
    collide_map();
    EXPECT_TRUE(world_state() == without);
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

INSTANTIATE_TEST_SUITE_P(Edges, ContactShortcuts, testing::ValuesIn(SCENES), test_support::RowName());

}  // namespace
}  // namespace enemy_test
