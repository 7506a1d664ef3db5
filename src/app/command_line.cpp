#include "app/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#ifndef PIPOLA_VERSION
#define PIPOLA_VERSION "0"
#endif

namespace {

enum LongOnly { OPT_WINDOW = 1000,
                OPT_FULLSCREEN,
                OPT_SCALE,
                OPT_DATA,
                OPT_STAGE,
                OPT_RECORD,
                OPT_SEED,
                OPT_NOSOUND,
                OPT_NOJOYSTICK };

const option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"window", no_argument, nullptr, OPT_WINDOW},
    {"fullscreen", no_argument, nullptr, OPT_FULLSCREEN},
    {"scale", required_argument, nullptr, OPT_SCALE},
    {"data", required_argument, nullptr, OPT_DATA},
    {"stage", required_argument, nullptr, OPT_STAGE},
    {"record", required_argument, nullptr, OPT_RECORD},
    {"seed", required_argument, nullptr, OPT_SEED},
    {"nosound", no_argument, nullptr, OPT_NOSOUND},
    {"nojoystick", no_argument, nullptr, OPT_NOJOYSTICK},
    {nullptr, 0, nullptr, 0},
};

bool whole_number(const char* text, long long min, long long max, long long& value)
{
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (*end != '\0' || errno != 0 || n < min || n > max) return false;
    value = n;
    return true;
}

}  // namespace

std::string usage_text()
{
    return "Usage: pipola [OPTION]...\n"
           "A side-view action game.\n"
           "\n"
           "  -h, --help            show this help and exit\n"
           "  -V, --version         show the version and exit\n"
           "      --window          start in a window\n"
           "      --fullscreen      start full screen\n"
           "      --scale N         make the window N times 640 x 480 (1 to 8)\n"
           "      --data DIR        use the game data in DIR\n"
           "      --stage FILE[:N]  start playing at once at stage N (default 1) of the stage\n"
           "                        file FILE in the stage folder\n"
           "      --record FILE     record the session as a pipola-headless script in FILE,\n"
           "                        and the state at its end in FILE.json\n"
           "      --seed N          seed the random generator with N instead of the time\n"
           "      --nosound         play without sound\n"
           "      --nojoystick      leave joysticks and gamepads alone\n"
           "\n"
           "Settings are read from $XDG_CONFIG_HOME/pipola/pipola.conf (~/.config/pipola/pipola.conf).\n"
           "Alt+Enter switches between full screen and a window; Alt+F4 ends the game.\n";
}

CommandLineResult parse_command_line(int argc, char** argv, GameOptions& options, std::string& out, std::string& err)
{
    const std::string program = "pipola";
    auto usage_error = [&](const std::string& message) {
        err = program + ": " + message + "\n" + usage_text();
        return CommandLineResult::exit_usage;
    };
    // getopt keeps its place in globals: start it afresh for every parse.
    optind = 0;
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, argv, ":hV", LONG_OPTIONS, nullptr);
        if (c == -1) break;
        // The word getopt has just stepped over (the option, for a mistake).
        const std::string given = optind >= 1 && optind <= argc ? argv[optind - 1] : "";
        long long n = 0;
        switch (c) {
        case 'h': out = usage_text(); return CommandLineResult::exit_success;
        case 'V': out = "pipola " PIPOLA_VERSION "\n"; return CommandLineResult::exit_success;
        case OPT_WINDOW: options.fullscreen = false; break;
        case OPT_FULLSCREEN: options.fullscreen = true; break;
        case OPT_SCALE:
            if (!whole_number(optarg, 1, 8, n)) return usage_error("--scale needs a whole number from 1 to 8, not '" + std::string(optarg) + "'");
            options.window_scale = static_cast<int>(n);
            break;
        case OPT_DATA: options.data_folder = optarg; break;
        case OPT_STAGE: options.stage = optarg; break;
        case OPT_RECORD: options.record = optarg; break;
        case OPT_SEED:
            if (!whole_number(optarg, INT64_MIN, INT64_MAX, n)) return usage_error("--seed needs a whole number, not '" + std::string(optarg) + "'");
            options.seed = n;
            break;
        case OPT_NOSOUND: options.no_sound = true; break;
        case OPT_NOJOYSTICK: options.no_joystick = true; break;
        case ':': return usage_error("option '" + given + "' needs a value");
        default:
            // A known switch given a value ("--nosound=yes").
            if (const std::size_t eq = given.find('='); given.rfind("--", 0) == 0 && eq != std::string::npos)
                for (const option& o : LONG_OPTIONS)
                    if (o.name && o.has_arg == no_argument && given.compare(2, eq - 2, o.name) == 0)
                        return usage_error("option '" + given.substr(0, eq) + "' takes no value");
            if (optopt != 0 && optopt < 256) return usage_error(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
            return usage_error("unknown option '" + given + "'");
        }
    }
    if (optind < argc) return usage_error("unexpected argument '" + std::string(argv[optind]) + "'");
    return CommandLineResult::run;
}
