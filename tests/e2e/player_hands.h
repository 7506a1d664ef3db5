#pragma once
// One player's keys for a whole game, to be played again exactly, and the world cleared as a
// fresh process holds it, so that a second game in the same test starts from where the first
// one did.

#include <cstdint>
#include <vector>

namespace e2e {

struct KeyEvent {
    std::uint32_t at;  // ms after the session reached the title
    int vk;
    bool down;
};

// Start from the title; dash right into the first walkers (a hit, the hurt period), then
// jump and fire on (stomps, flattened enemies, shots), pause and resume. Ordered by time.
std::vector<KeyEvent> player_hands();

void clear_world();

}  // namespace e2e
