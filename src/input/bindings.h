#pragma once
// The four action controls, each a virtual key with a joystick button.

#include <cstdint>

#include "input/key_state.h"
#include "input/virtual_keys.h"

struct KeyBinding {
    int32_t key;  // virtual-key code
    int32_t joy_code;  // joystick button
};

enum Binding : int32_t {
    BIND_X = 0,  // X, button 1: jump
    BIND_C = 1,  // C, button 4: dash
    BIND_Z = 2,  // Z, button 2: confirm, fire
    BIND_A = 3,  // A, button 3: pause
};
constexpr int BINDING_COUNT = 4;

extern const KeyBinding key_bindings[BINDING_COUNT];

// key_state (key_bindings[binding].key, key_bindings[binding].joy_code).
int binding_state(int binding);
