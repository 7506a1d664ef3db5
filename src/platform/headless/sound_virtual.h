#pragma once
// The headless sound device: the same mixer and sequencer, pulled by the virtual clock instead
// of an audio thread, so effects and songs last exactly as long as they would in real time.
#include <cstdint>

// false makes the device impossible to open (the game runs silent). Default: present.
void sound_virtual_set_present(bool present);

// The virtual clock has reached now_ms: the mix runs up to it (effects end, songs end and
// notify). The first call after the device opens only sets the starting time.
void sound_virtual_advance_to(uint32_t now_ms);

// Frames the virtual output has rendered since it opened (for tests).
uint64_t sound_virtual_frames();
