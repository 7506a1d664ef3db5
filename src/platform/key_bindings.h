#pragma once
// The player's key bindings: which keyboard positions (scancodes) give which of the game's
// virtual keys. A virtual key that is bound comes only from its bound positions, so that the
// same code never also arrives from the key that carries its letter on another layout.

#include <cstdint>
#include <vector>

namespace platform {

struct KeyBinding {
    int scancode = 0;
    int vk = 0;
};

// Replaces the bindings (an empty list turns them off: every key then goes by its own name).
void set_key_bindings(const std::vector<KeyBinding>& bindings);

// The virtual key bound to a scancode, or -1 when the scancode is bound to nothing.
int bound_virtual_key(int scancode);

// Whether some scancode is bound to vk.
bool virtual_key_is_bound(int vk);

// The virtual key a key event gives: its binding, else `unbound_vk` (what the key gives by its
// name) unless that code belongs to bound keys, in which case 0 (no key for the game).
int key_after_bindings(int scancode, int unbound_vk);

}  // namespace platform
