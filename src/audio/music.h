#pragma once
// Background music: one MIDI song at a time under the sequencer alias "midi", looping while it
// stays open and unpaused. The window procedure hands the sequencer's notification to
// music_notified, which restarts the song when it has ended (see mci.h for the notification).
#include <cstdint>

extern int32_t music_on;  // the music-on flag: 1 while a song is open and not paused

int music_init();  // music off; returns 1
void music_play(const char* file_name);  // file_name relative to program_folder, "bgm\pp01.mid"
void music_restart();  // plays the open song again from its start
void music_toggle_pause();
void music_stop();  // stop and close, only while music_on is 1
void music_close();  // stop and close whatever music_on says

// The sequencer's notification (its wparam): when the song stopped (rather than was paused or
// closed) it starts over, so the music loops for as long as it stays open.
void music_notified(uintptr_t notify_code);
