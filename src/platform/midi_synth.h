#pragma once
// How the sequencer joins the sound device: attached when the device opens (with the
// synthesizer and its SoundFont on a real output; keeping time only on a virtual one), detached
// before it closes.
class Mixer;

void midi_attach(Mixer& mixer, bool with_synthesizer);
void midi_detach();
