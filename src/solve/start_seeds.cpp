#include "solve/start_seeds.h"

#include <map>

#include "core/random.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace solve {
namespace {

constexpr uint32_t MULTIPLIER = 214013u;  // the game's generator, core/random.cpp
constexpr uint32_t INCREMENT = 2531011u;
constexpr uint32_t SEED_STEP = 2654435769u;  // 2^32 over the golden ratio
// Draws searched for the place of the facings; a start-up draws one per enemy slot of every
// stage it loads, a few thousand.
constexpr uint32_t MAX_DRAWS = 1u << 20;
// Seeds of the sequence tried for the facing combinations still missing.
constexpr int MAX_TRIES = 1 << 16;

// The draw that sets the i-th enemy's facing, counted from the seed, and the slots in use.
struct FacingDraws {
    std::vector<uint32_t> draw;  // 1-based
};

uint32_t facing_of_draw(uint32_t seed, uint32_t draw)
{
    const uint32_t state = random_state_after(seed, draw);
    return ((state >> 16) & 0x7FFF) % 2;
}

uint32_t predicted_facings(const FacingDraws& d, uint32_t seed)
{
    uint32_t bits = 0;
    for (std::size_t i = 0; i < d.draw.size(); ++i) bits |= facing_of_draw(seed, d.draw[i]) << i;
    return bits;
}

// Starts the stage with `seed` and finds how many draws the generator has made since it was
// seeded; 0 when it cannot tell.
uint32_t draws_at_start(const StageStart& start, int64_t seed, std::string& error)
{
    if (!start_stage(start, error, false, seed)) return 0;
    uint32_t state = static_cast<uint32_t>(seed);
    for (uint32_t n = 1; n <= MAX_DRAWS; ++n) {
        state = state * MULTIPLIER + INCREMENT;
        if (state == random_state) return n;
    }
    return 0;
}

}  // namespace

int64_t sequence_seed(int index) { return static_cast<uint32_t>(1u + SEED_STEP * static_cast<uint32_t>(index)); }

uint32_t random_state_after(uint32_t seed, uint32_t calls)
{
    // Composes the step x -> a x + c with itself by squaring.
    uint32_t a = 1, c = 0;  // the steps so far
    uint32_t step_a = MULTIPLIER, step_c = INCREMENT;  // 2^k steps
    while (calls != 0) {
        if (calls & 1u) {
            a = step_a * a;
            c = step_a * c + step_c;
        }
        step_c = step_a * step_c + step_c;
        step_a = step_a * step_a;
        calls >>= 1;
    }
    return a * seed + c;
}

uint32_t facings_now()
{
    uint32_t bits = 0;
    int i = 0;
    for (const EnemyRecord& e : enemies[current_stage]) {
        if (e.home_kind == KIND_NONE) continue;
        bits |= static_cast<uint32_t>(e.facing & 1) << i;
        ++i;
    }
    return bits;
}

StartPlan plan_starts(const StageStart& start, int seed_count, std::string& error)
{
    StartPlan plan;
    for (int i = 0; i < seed_count; ++i) plan.seeds.push_back(sequence_seed(i));

    // The stage's start draws one facing for every enemy slot, the empty ones too, as the last
    // draws before play; the enemies the stage places are some of those slots.
    const int64_t first = sequence_seed(0);
    const uint32_t draws = draws_at_start(start, first, error);
    if (draws < static_cast<uint32_t>(MAX_ENEMIES)) return plan;
    FacingDraws d;
    for (int slot = 0; slot < MAX_ENEMIES; ++slot)
        if (enemies[current_stage][slot].home_kind != KIND_NONE)
            d.draw.push_back(draws - static_cast<uint32_t>(MAX_ENEMIES) + 1 + static_cast<uint32_t>(slot));
    plan.enemies = static_cast<int>(d.draw.size());
    if (predicted_facings(d, static_cast<uint32_t>(first)) != facings_now()) return plan;
    const int64_t second = sequence_seed(1);
    if (draws_at_start(start, second, error) != draws ||
        predicted_facings(d, static_cast<uint32_t>(second)) != facings_now())
        return plan;
    if (plan.enemies > 30 || (1ll << plan.enemies) > seed_count) return plan;

    const uint32_t combinations = 1u << plan.enemies;
    std::map<uint32_t, int64_t> seed_of;
    for (int i = 0; i < MAX_TRIES && seed_of.size() < combinations; ++i) {
        const int64_t seed = sequence_seed(i);
        seed_of.emplace(predicted_facings(d, static_cast<uint32_t>(seed)), seed);
    }
    if (seed_of.size() < combinations) return plan;
    plan.every_facing = true;
    plan.seeds.clear();
    for (const auto& [facings, seed] : seed_of) plan.seeds.push_back(seed);
    return plan;
}

}  // namespace solve
