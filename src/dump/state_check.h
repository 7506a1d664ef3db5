#pragma once
// The game's state in a few bytes, for a recording to say where its replay must be: a hash of
// the whole dump and a short hash of each of its top-level fields (so that a replay that parts
// can say which fields differ). The game folder's own path is taken out first (the music
// commands name it), so a recording checks the same wherever the game lies, and of the map
// objects only those that play has moved or changed count (the rest is the stage file's).
//
// In a script: "checkfields NAME..." names the fields once; "check PASS WHOLE FIELDS" gives the
// state after main-loop pass PASS (counted from 1 after start-up): WHOLE as 16 hex digits,
// FIELDS as 4 hex digits a field in the order checkfields named them; "check end ..." the state
// when the session ended.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dump {

// The version of the programs, which a recording names.
const char* program_version();

// A recording checks the state after every pass that completes CHECK_EVERY_FRAMES more frames
// of the game (a second of play), and at the end.
inline constexpr std::uint32_t CHECK_EVERY_FRAMES = 60;

// When the next check is due: told after each pass, it counts the passes that ran a frame of
// the game (those that stamped the frame time).
class CheckCadence {
public:
    bool due_after_pass();

private:
    bool started_ = false;
    std::uint32_t stamp_ = 0;
    std::uint32_t frames_ = 0;
};

struct StateCheck {
    std::uint64_t whole = 0;
    std::vector<std::string> names;  // the dump's top-level fields, in its order
    std::vector<std::uint16_t> fields;  // the short hash of each
};

// The check of a dump's text (as dump_state() makes it), with `folder` taken out of it.
StateCheck check_of_dump(std::string_view json, std::string_view folder);
// The check of the game's state now.
StateCheck check_state();

std::string check_fields_line(const StateCheck& check);
// "data HASH NAME": a data file the session read.
std::string data_file_line(const std::string& name, std::uint64_t hash);
std::string check_line(std::uint32_t pass, const StateCheck& check);
// "check end WHOLE FIELDS": the state when the session ended (the game closed, or a script ran
// out), which a replay checks when it ends.
std::string end_check_line(const StateCheck& check);
// The FIELDS word of a check line.
std::string field_hashes_hex(const StateCheck& check);

// The names of the fields whose short hashes differ between a recorded FIELDS word (for the
// names `recorded_names`) and a check made now; a field only one of them has differs too.
std::vector<std::string> differing_fields(const std::vector<std::string>& recorded_names, std::string_view recorded_hex,
                                          const StateCheck& now);

}  // namespace dump
