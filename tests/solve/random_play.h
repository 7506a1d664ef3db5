// Random play for the solver's tests: stages crowded with enemies and busy map objects, runs
// of random keys, and the whole state of play to compare runs by.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace random_play {

// A stage `columns` wide: a ground with short gaps, platforms, moving blocks standing on the
// ground (so the character can ride and push them), busy objects in the air, `enemy_count`
// enemies anywhere above the ground, the start at the left and the goal at the right. The
// rows of its map.
std::vector<std::string> random_map(std::mt19937& rng, int columns, int enemy_count);

// A stage file of one stage with this map.
void write_stage_file(const std::filesystem::path& file, const std::vector<std::string>& rows, int gravity);

// What a player holds in one logic frame: the search's keys (solve::HeldKey), and Space and
// the pause key, which the search never touches but which the drawing's timers depend on.
struct FrameKeys {
    uint8_t held = 0;
    bool swap = false;
    bool pause = false;
};

// Runs of keys held for a few frames, mostly walking right; now and then a swap of the
// characters or a pause of a few frames.
std::vector<FrameKeys> random_keys(std::mt19937& rng, int frames);

// Puts the keys down as a player would for one frame, after `before`.
void press(const FrameKeys& keys, const FrameKeys& before);

// Everything that play reads or writes, every slot of every table of the stage in play
// whether in use or not, the clocks and the keys' edge states.
std::vector<uint8_t> whole_state();

// Puts back what a fresh process holds in the tables and globals of play, so that a stage
// started next begins the same whatever ran before it in this program.
void forget_earlier_play();

}  // namespace random_play
