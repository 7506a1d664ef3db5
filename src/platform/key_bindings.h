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

// The virtual key of a key event at a keyboard position. A press goes through the bindings
// and is remembered, so that the release ends the key the press began even when the bindings
// changed in between (a control given a new key while that key is held). Each first press
// (not the repeats of a held key) also becomes the position take_pressed_scancode answers.
int key_event_vk(int scancode, int unbound_vk, bool down);

// A press at a position that did not go through key_event_vk (the harness's keys).
void note_key_press(int scancode);

// The position of the latest key press since the last call, or -1 when there was none. A
// screen that asks the player for a key takes it once to forget older presses.
int take_pressed_scancode();

}  // namespace platform
