// pipola-headless's options. A new option is a row here and a case in main.cpp's parse_options.

#include "headless/command_line.h"

namespace {

using namespace headless_option;

const options::Option ROWS[] = {
    {HELP, "help", 'h', nullptr, "show this help and exit", nullptr},
    {DATA, "data", 0, "DIR", "the game folder (default: the current folder)",
     "The game folder, where the game's pictures, sounds, songs and stages lie (default: the current\nfolder). "
     "The game runs in it as\n.B pipola\ndoes when started there."},
    {SEED, "seed", 0, "N", "seed the random generator with N (default 1)",
     "Seed the random generator with\n.I N\ninstead of the calendar time (default 1)."},
    {NOSOUND, "nosound", 0, nullptr, "run as if the sound device could not be opened",
     "Run as if the sound device could not be opened: the game runs silent."},
    {NOJOYSTICK, "nojoystick", 0, nullptr, "run with no joystick",
     "Run with no joystick (by default a centred joystick with every button up is present)."},
    {STAGE, "stage", 0, "FILE[:N]", "start playing at stage N (default 1) of the stage\nfile FILE in the stage folder",
     "Start playing at once at stage\n.I N\n(1 to 20, default 1) of the stage file\n.I FILE\nin the stage folder "
     "instead of showing the title."},
    {PROGRESS, "progress", 0, "FILE", "keep the player's progress in FILE, as pipola keeps\nit in its data folder",
     "Keep the player's progress in\n.I FILE\nas\n.B pipola\nkeeps it in its data folder: each stage begun after a goal "
     "is written there, and the title's continue resumes what it holds."},
    {AUDIO, "audio", 0, "FILE", "write everything the mix played, music included, to\nFILE, a 16-bit stereo WAV file at 48000 Hz",
     "Write everything the mix played, from the start to the end of the run, to\n.I FILE\nas a 16-bit stereo "
     "WAV file at 48000 Hz, when the game closes or the script ends."},
    {STRICT, "strict", 0, nullptr, "refuse a recording made with other data or by another\nversion (status 2)",
     "Refuse a recording whose header names another version or data files that differ from the game\nfolder's "
     "(exit status 2). Without it each difference is reported on standard error and the\nreplay goes on."},
    {WRITE_RECORDING, "write-recording", 0, "FILE", "write the script to FILE as a recording: with the\nversion, "
                                                    "the data files read and the state checks",
     "Write the script to\n.I FILE\nas a recording, as\n.B pipola --record\nwrites one: the version, the data files "
     "the game read and the state\nafter every 60th pass and the last, so that a replay can tell where it parts."},
};

const options::Program PROGRAM{"pipola-headless", "[OPTION]... SCRIPT",
                               "The game played by a script on a virtual clock (SCRIPT, or - for standard input).",
                               ROWS};

}  // namespace

const options::Program& headless_option_table() { return PROGRAM; }
