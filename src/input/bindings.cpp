// The action controls.
#include "input/bindings.h"

const KeyBinding key_bindings[BINDING_COUNT] = {
    {'X', 1},  // BIND_X: jump
    {'C', 4},  // BIND_C: dash
    {'Z', 2},  // BIND_Z: confirm, fire
    {'A', 3},  // BIND_A: pause
};

int binding_state(int binding)
{
    if (binding < 0 || binding >= BINDING_COUNT) return 0;
    return key_state(key_bindings[binding].key, key_bindings[binding].joy_code);
}
