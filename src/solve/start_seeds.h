#pragma once
// The starts a stage is proven for. What differs from one start of a stage to another is the
// random generator's state, which the seed decides. At a stage's start it gives each enemy
// slot its facing; during play it decides only how much energy comes back each second while
// the character is below the maximum (1 to 3) and where the fragments of a burst scatter,
// which nothing in play reads. So the starts that differ in what a player meets are the
// enemies' facing combinations, told apart further only by the refills after shots.
//
// The seeds come from one fixed sequence that spreads them over the generator's 32 bits:
// seed i is 1 + 2654435769 i (mod 2^32), so the first is pipola-headless's default seed 1
// and neighbours differ in every bit, the low ones included that decide the facings.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/stage_start.h"

namespace solve {

// Seed `index` (0-based) of the sequence.
int64_t sequence_seed(int index);

// The generator's state after `calls` draws from seed `seed`, without drawing them.
uint32_t random_state_after(uint32_t seed, uint32_t calls);

// The starts chosen for a stage.
struct StartPlan {
    bool every_facing = false;  // the seeds give every facing combination, one each
    int enemies = 0;  // the enemies the stage places
    std::vector<int64_t> seeds;
};

// Chooses the starts of `start`'s stage: when the facings of its enemies take at most
// `seed_count` combinations, a seed for each combination (the first of the sequence that
// gives it); otherwise the first `seed_count` seeds of the sequence. Starts the stage in this
// process to learn where in the generator's sequence the facings are drawn, and checks that
// with a second start; when that fails, or with `error` set when the stage cannot start, it
// falls back to the sequence.
StartPlan plan_starts(const StageStart& start, int seed_count, std::string& error);

// The facings play has now, bit i for the i-th enemy the stage placed (in slot order).
uint32_t facings_now();

}  // namespace solve
