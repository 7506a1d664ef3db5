#pragma once
// The MIDI sequencer: one song at a time, rendered by the General MIDI synthesizer into the sound
// device's mix (the virtual device only keeps the song's time). A song's length is the time of the
// MIDI file's last event; a play that reaches it stops and, when asked to, notifies.
#include <cstdint>

enum class MidiMode { closed,
                      stopped,
                      playing,
                      paused };

// Codes handed to the notification handler.
constexpr int MIDI_NOTIFY_SUCCESSFUL = 1;
constexpr int MIDI_NOTIFY_SUPERSEDED = 2;
constexpr int MIDI_NOTIFY_ABORTED = 4;

// The handler may be called on the audio thread; it must only post.
void midi_set_notify_handler(void (*handler)(int code));

bool midi_open(const char* path);  // a native path; replaces an open song; false: no device, no synthesizer,
                                   // unreadable or malformed file (nothing is open then)
void midi_close();
bool midi_seek_start();  // stops, position 0
bool midi_play(bool notify);  // from the current position
bool midi_pause();
bool midi_resume();
bool midi_stop();  // stops, keeps the position
MidiMode midi_mode();
uint32_t midi_length_ms();  // of the open song, 0 when none

// The SoundFont the synthesizer uses ("" when none was found or the device is virtual).
const char* midi_soundfont_path();
