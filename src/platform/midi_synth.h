#pragma once
// How the sequencer joins the sound device: attached when the device opens (with the
// synthesizer and its SoundFont on a real output; keeping time only on a virtual one), detached
// before it closes.
class Mixer;

#include <cstdint>

// real_time (a real output): the SoundFont loads on a thread of its own (a song played before
// it is ready waits at its start, silent) and the music is rendered ahead of the output on
// another, so the output's callback only mixes. Otherwise all of it happens here and in the
// mixer's render, frame-exact, as the virtual device and the tests need.
void midi_attach(Mixer& mixer, bool with_synthesizer, bool real_time = false);
void midi_detach();
// Waits until the SoundFont loading that midi_attach started has finished.
void midi_wait_until_ready();
// How often the output found the music rendered ahead not ready (silence took its place).
std::uint64_t midi_render_underruns();
