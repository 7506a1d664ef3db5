// pipola's options. A new option is a row here and a case in parse_command_line.

#include "app/command_line.h"
#include "app/command_line_ids.h"

namespace {

using namespace game_option;

const options::Option ROWS[] = {
    {HELP, "help", 'h', nullptr, "show this help and exit", nullptr},
    {VERSION, "version", 'V', nullptr, "show the version and exit", nullptr},
    {WINDOW, "window", 0, nullptr, "start in a window", nullptr},
    {FULLSCREEN, "fullscreen", 0, nullptr, "start full screen", nullptr},
    {SCALE, "scale", 0, "N", "make the window N times 640 x 480 (1 to 8)",
     "Make the window\n.I N\ntimes 640 \\(mu 480 (1 to 8; smaller when the screen is smaller)."},
    {DATA, "data", 0, "DIR", "use the game data in DIR", "Use the game data in\n.IR DIR ."},
    {STAGE, "stage", 0, "FILE[:N]",
     "start playing at once at stage N (default 1) of the stage\nfile FILE in the stage folder",
     "Start playing at once at stage\n.I N\n(1 to 20, default 1) of the stage file\n.I FILE\nin the stage folder, "
     "as if it had been picked on the title screen. A file that does not\nload, a stage it does not hold or a name "
     "that leaves the stage folder ends the program\nwith status 2."},
    {RECORD, "record", 0, "FILE",
     "record the session as a pipola-headless script in FILE,\nand the state at its end in FILE.json",
     "Record the session as a\n.B pipola\\-headless\nscript in\n.IR FILE ,\nwritten as the game runs, and the game's "
     "state when it closes in\n.IR FILE .json.\nReplaying the script with\n.B pipola\\-headless \\-\\-data\n.I "
     "GAME_FOLDER FILE\nplays the same game and writes the same state into\n.IR FILE .replay.json\nbeside it."},
    {REPLAY, "replay", 0, "FILE",
     "play the recording FILE in the window at its own pace:\nSpace pauses, . steps a frame, + and - change the speed,\n"
     "Escape ends; a game key while paused takes over",
     "Play the recording\n.I FILE\n(of\n.B \\-\\-record\nor of\n.BR pipola\\-solve )\nin the window at the pace it was "
     "recorded, with the sound. Space pauses and\nresumes, . steps one frame while paused, + and \\- change the speed (1/4 to 8\n"
     "times), Escape ends; the bottom line shows the clock and the keys held. A game key\npressed while paused takes over: "
     "play goes on under the player, recorded into\n.IR FILE .from\\-N,\nwhich starts as the recording up to pass N."},
    {SEED, "seed", 0, "N", "seed the random generator with N instead of the time",
     "Seed the random generator with\n.I N\ninstead of the time of day."},
    {NOSOUND, "nosound", 0, nullptr, "play without sound", "Play without sound."},
    {NOJOYSTICK, "nojoystick", 0, nullptr, "leave joysticks and gamepads alone", "Leave joysticks and gamepads alone."},
};

const options::Program PROGRAM{
    "pipola", "[OPTION]...", "A side-view action game.", ROWS,
    "Settings are read from $XDG_CONFIG_HOME/pipola/pipola.conf (~/.config/pipola/pipola.conf).\n"
    "Alt+Enter switches between full screen and a window; Alt+F4 ends the game.\n"};

}  // namespace

const options::Program& pipola_option_table() { return PROGRAM; }
