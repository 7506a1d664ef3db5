#pragma once
// What each backend provides to the sound device: one output stream that pulls the mix.
class Mixer;

struct SoundOutputInfo {
    int rate;           // frames per second of the stream
    bool renders_music; // a real output: songs go through the synthesizer
};

// Opens the stream without starting it; false when there is no output to open.
bool sound_output_open(SoundOutputInfo& info);
// Starts pulling from the mixer (on the audio thread, or on the virtual clock).
void sound_output_start(Mixer& mixer);
// Stops the stream; no render call runs after this returns.
void sound_output_close();
