#pragma once
// The game's state file (the harness's dump, and the end of a recorded session): a small JSON
// writer and the registry of dump sections.
//
// Each part of the game writes its own keys from its own file:
//
//     PIPOLA_DUMP_SECTION(play) {
//         out.field("score", score);
//         out.begin_array("players");
//         for (const PlayerRecord& p : players) {
//             out.begin_object();
//             out.field("x", p.x);
//             out.end_object();
//         }
//         out.end_array();
//     }
//
// Sections run in the order of their names; together they fill one top-level object.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dump {

class JsonWriter {
public:
    // Members of the object that is open now.
    void field(std::string_view name, std::int64_t value);
    void field_text(std::string_view name, std::string_view cp932);  // Shift-JIS bytes, written as UTF-8
    void field_utf8(std::string_view name, std::string_view utf8);
    void field_bool(std::string_view name, bool value);
    void begin_object(std::string_view name);
    void begin_array(std::string_view name);

    // Elements of the array that is open now.
    void value(std::int64_t value);
    void value_text(std::string_view cp932);
    void value_utf8(std::string_view utf8);
    void begin_object();
    void begin_array();

    void end_object();
    void end_array();

    // Convenience overloads so 32-bit fields need no cast.
    void field(std::string_view name, std::int32_t v) { field(name, static_cast<std::int64_t>(v)); }
    void field(std::string_view name, std::uint32_t v) { field(name, static_cast<std::int64_t>(v)); }
    void value(std::int32_t v) { value(static_cast<std::int64_t>(v)); }
    void value(std::uint32_t v) { value(static_cast<std::int64_t>(v)); }

    const std::string& text() const { return out_; }

private:
    void separate();
    void close(char bracket);
    void name(std::string_view n);
    void quoted(std::string_view utf8);

    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
};

using DumpSection = void (*)(JsonWriter& out);

struct DumpRegistrar {
    DumpRegistrar(const char* name, DumpSection section);
};

// The whole state as one JSON object (every registered section, in name order). The sound
// calls and music commands it lists are those since the previous dump_state().
std::string dump_state();
// The same, leaving those lists for the next dump_state() (a state check must not change
// what a dump says).
std::string peek_state();
// Whether the dump being made is a peek_state().
bool peeking();

// Whether the sound calls and music commands are kept for the next dump (on from the start; a
// program that never dumps turns it off so that the lists do not grow).
void set_audio_log(bool on);

}  // namespace dump

#define PIPOLA_DUMP_SECTION(section_name)                                                                \
    static void pipola_dump_##section_name(::dump::JsonWriter& out);                                     \
    static const ::dump::DumpRegistrar pipola_dump_registrar_##section_name(#section_name,               \
                                                                            pipola_dump_##section_name); \
    static void pipola_dump_##section_name(::dump::JsonWriter& out)
