#include "solve/run_script.h"

#include "solve/solve_game.h"

namespace solve {
namespace {

constexpr int FRAME_MS = 17;  // a logic frame runs once 16.67 ms have passed

void put_key_changes(std::string& out, uint8_t from, uint8_t to)
{
    for (int i = 0; i < HELD_KEY_COUNT; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if ((from & bit) == (to & bit)) continue;
        out += (to & bit) ? "down " : "up ";
        out += held_key_name(i);
        out += '\n';
    }
}

}  // namespace

std::string run_script(const std::string& stage_arg, int64_t seed, const std::vector<uint8_t>& frame_keys,
                       const std::string& dump_file)
{
    std::string out;
    out += "# A run through " + stage_arg + " for seed " + std::to_string(seed) + " found by pipola-solve: " +
           std::to_string(frame_keys.size()) + " logic frames.\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "stage " + stage_arg + "\n";
    out += "step 1\n";
    out += "# Start-up and the first pass, which begins the stage.\n";
    out += "wait 1\n";
    uint8_t held = 0;
    std::size_t frame = 0;
    while (frame < frame_keys.size()) {
        std::size_t end = frame;
        while (end < frame_keys.size() && frame_keys[end] == frame_keys[frame]) ++end;
        put_key_changes(out, held, frame_keys[frame]);
        held = frame_keys[frame];
        // Passes up to the next change; the last wait ends with the run's last frame.
        const std::size_t frames = end - frame;
        const std::size_t ms = end == frame_keys.size() ? FRAME_MS * (frames - 1) + 1 : FRAME_MS * frames;
        out += "wait " + std::to_string(ms) + "\n";
        frame = end;
    }
    out += "dump " + dump_file + "\n";
    return out;
}

}  // namespace solve
