#pragma once
// Shared by the backends: each backend defines sound_device_open and sound_device_close around
// its own output stream and uses these to set up and tear down the common mixer and sequencer.
class Mixer;

// Creates the mixer at the output's rate and attaches the sequencer (with the synthesizer when
// the output is real).
// `sync` (null on a real output) is run before every device call to catch the mix up with a
// virtual clock.
Mixer& sound_device_begin(int rate, bool renders_music, void (*sync)());
// After the output has stopped pulling: detaches the sequencer and frees every buffer.
void sound_device_end();
