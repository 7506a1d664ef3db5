#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "app/command_line_ids.h"
#include "core/settings.h"
#include "dump/state_check.h"

namespace {

bool whole_number(const std::string& text, long long min, long long max, long long& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || n < min || n > max) return false;
    value = n;
    return true;
}

}  // namespace

std::string usage_text() { return options::help_text(pipola_option_table()); }

CommandLineResult parse_command_line(int argc, char** argv, GameOptions& options, std::string& out, std::string& err)
{
    auto usage_error = [&](const std::string& message) {
        err = "pipola: " + message + "\n" + usage_text();
        return CommandLineResult::exit_usage;
    };
    options::Parsed parsed;
    std::string error;
    if (!options::parse(pipola_option_table(), argc, argv, parsed, error)) return usage_error(error);
    GameOptions found;
    for (const options::Given& g : parsed.given) {
        long long n = 0;
        switch (g.option->id) {
        case game_option::HELP: out = usage_text(); return CommandLineResult::exit_success;
        case game_option::VERSION: out = std::string("pipola ") + dump::program_version() + "\n"; return CommandLineResult::exit_success;
        case game_option::WINDOW: found.fullscreen = false; break;
        case game_option::FULLSCREEN: found.fullscreen = true; break;
        case game_option::SCALE:
            if (!whole_number(g.value, MIN_WINDOW_SCALE, MAX_WINDOW_SCALE, n))
                return usage_error("--scale needs a whole number from 1 to 8, not '" + g.value + "'");
            found.window_scale = static_cast<int>(n);
            break;
        case game_option::DATA: found.data_folder = g.value; break;
        case game_option::STAGE: found.stage = g.value; break;
        case game_option::RECORD: found.record = g.value; break;
        case game_option::SEED:
            if (!whole_number(g.value, INT64_MIN, INT64_MAX, n))
                return usage_error("--seed needs a whole number, not '" + g.value + "'");
            found.seed = n;
            break;
        case game_option::NOSOUND: found.no_sound = true; break;
        case game_option::NOJOYSTICK: found.no_joystick = true; break;
        case game_option::REPLAY: found.replay = g.value; break;
        default: return usage_error(std::string("option '--") + g.option->name + "' is not handled");  // a row without a case
        }
    }
    if (!parsed.operands.empty()) return usage_error("unexpected argument '" + parsed.operands.front() + "'");
    if (!found.replay.empty() && (!found.record.empty() || !found.stage.empty() || found.seed))
        return usage_error("--replay plays the recording's own start: it takes no --record, --stage or --seed");
    options = found;
    return CommandLineResult::run;
}
