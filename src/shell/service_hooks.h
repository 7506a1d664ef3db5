#pragma once
// The start-up and shutdown calls the shell makes into the colour tables, the sound effects
// and the music. Each has a default (colour tables: pal.bmp's colour table straight into the
// palette; sound and music: nothing, as without a device) that the real module replaces at
// link time.

// Loads the palette from the bitmap's colour table and builds the colour tables over it,
// through the cache file. 1 when the palette was loaded.
int build_colour_tables(const char* bitmap_name, const char* cache_name);

int sound_init();        // 1 when the sound device is open
void load_effects();     // the 23 game effects
void sound_shutdown();

int music_init();        // music off; returns 1
void music_close();      // stops and closes the song, whatever the music-on flag says
void music_restart();    // plays the open song again from its start

// 1 while a song is open and not paused.
extern int music_on;

// Sends a command string to the music sequencer; the reply (zero-terminated, at most
// reply_size bytes) goes into reply when it is not null. 0 on success.
int mci_send_string(const char* command, char* reply, int reply_size);
