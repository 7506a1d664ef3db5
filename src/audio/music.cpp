// Background music through the sequencer's command strings.
#include "audio/music.h"

#include "audio/mci.h"
#include "audio/sound.h"
#include "platform/paths.h"

int32_t music_on = 0;

int music_init()
{
    music_on = 0;
    return 1;
}

void music_play(const char* file_name)
{
    // The song is the program folder (native) and the game's name for it (code page 932); the
    // open command takes the two apart, so that any folder name works.
    const platform::DataPath song{program_folder(), file_name};
    if (music_on == 1) music_stop();
    mci_open(song, "type sequencer alias midi");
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

void music_notified(uintptr_t notify_code)
{
    if (notify_code != static_cast<uintptr_t>(MCI_NOTIFY_SUCCESSFUL) || music_on == 0) return;
    char mode[32] = {};
    mci_send_string("status midi mode", mode, sizeof mode);
    if (mode[0] == 's' && mode[1] == 't') music_restart();
}
