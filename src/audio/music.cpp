// Background music through the sequencer's command strings.
#include "audio/music.h"

#include "audio/mci.h"
#include "audio/sound.h"

#include <cstdio>

int32_t music_on = 0;

namespace {
// Room for the longest program folder, the longest song name a stage file can give and the
// command's own words: a command cut short would name the wrong file, or none.
char command_buffer[PROGRAM_FOLDER_SIZE + 256 + 64];
}

int music_init()
{
    music_on = 0;
    return 1;
}

void music_play(const char* file_name)
{
    std::snprintf(command_buffer, sizeof command_buffer, "open \"%s%s\" type sequencer alias midi",
                  program_folder(), file_name);
    if (music_on == 1) music_stop();
    mci_send_string(command_buffer, nullptr, 0);
    mci_send_string("seek midi to start", nullptr, 0);
    mci_send_string("play midi notify", nullptr, 0);
    music_on = 1;
}

void music_restart()
{
    mci_send_string("seek midi to start", nullptr, 0);
    mci_send_string("play midi notify", nullptr, 0);
}

void music_toggle_pause()
{
    if (music_on == 1) {
        mci_send_string("pause midi", nullptr, 0);
        music_on = 0;
    } else {
        mci_send_string("resume midi", nullptr, 0);
        music_on = 1;
    }
}

void music_stop()
{
    if (music_on != 1) return;
    mci_send_string("stop midi", nullptr, 0);
    mci_send_string("close midi", nullptr, 0);
    music_on = 0;
}

void music_close()
{
    mci_send_string("stop midi", nullptr, 0);
    mci_send_string("close midi", nullptr, 0);
}
