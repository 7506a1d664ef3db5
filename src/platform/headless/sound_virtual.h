#pragma once
// The headless sound device plays in virtual time: every device call, and the window's message
// peek, first runs the mix up to the virtual clock. The device opens unless the headless
// control says sound is unavailable (--nosound).
#include <cstdint>

// Runs the mix up to now_ms on the virtual clock.
void sound_virtual_advance_to(uint32_t now_ms);
