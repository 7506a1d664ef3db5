#pragma once
// The script language of pipola-headless and of recordings: one command a line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// The longest script or recording read: an hour of play is a few megabytes.
constexpr std::size_t MAX_SCRIPT_BYTES = 64u << 20;
// The clock a script's first pass reads: pipola-headless's clock starts there, and so does the
// pass clock of a session recorded or replayed in the window.
constexpr std::uint32_t SCRIPT_CLOCK_START = 100000;
// The seed a script runs on when it names none.
constexpr std::int64_t SCRIPT_DEFAULT_SEED = 1;

enum class Op { step,
                wait,
                key_down,
                key_up,
                joy_down,
                joy_up,
                stick,
                deactivate,
                activate,
                close,
                dump,
                shot,
                stage,
                // Only before the first wait: the set-up the game starts with.
                seed,
                nosound,
                nojoystick,
                // A line of the settings file the session started with ("key_jump = S"), for
                // a setting that was not at its default.
                setting,
                // The state file written when the game closes (or the script ends).
                final_dump,
                // What a recording says about itself, anywhere in it: the version and the data
                // files it was made with, and the state it must reach at some passes.
                version,
                data,
                check_fields,
                check };

// Whether a command sets up the start and so must come before the first wait.
bool before_start_only(Op op);

// The `a` of `joy back down|up`: the controller's Back (Select) button.
inline constexpr std::int64_t JOY_BACK_BUTTON = 100;

struct Command {
    Op op = Op::wait;
    int line = 0;
    std::int64_t a = 0;  // step/wait ms, virtual key, button, stick x, seed, check's pass
    std::int64_t b = 0;  // stick y
    std::uint64_t hash = 0;  // data, check
    std::string file;  // dump / shot / final / data; FILE[:N] for stage; version; check's fields; setting's line
    std::vector<std::string> names;  // checkfields
};

struct ScriptError {
    int line = 0;
    std::string what;
};

// Parses one line (without its end-of-line). Returns nothing for blank and comment lines;
// sets error for a bad one.
std::optional<Command> parse_line(std::string_view text, int line, std::optional<ScriptError>& error);

// The virtual-key code of a script key name, or -1.
int key_code(std::string_view name);
// The script's name of a virtual key (as key_code reads it), or nullptr for a key the script
// cannot press.
const char* key_name(int vk);

}  // namespace script
