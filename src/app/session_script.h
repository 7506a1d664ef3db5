#pragma once
// A played session written as a pipola-headless script: the seed and the devices the game
// started with, then every main-loop pass at its own millisecond with the keys, joystick and
// close it saw. Passes that follow each other at an even pace without anything new are one
// "wait"; the pace is set with "step". Replaying the script runs the same passes at the same
// clock readings with the same input, so the game comes out the same. Every change is written
// as soon as a pass sees it, and the time since then at least every FLUSH_EVERY_MS.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/joystick.h"

// What one pass saw.
struct PassInput {
    std::array<bool, 256> keys{};  // by virtual key
    bool joystick_read = false;  // the pass's joystick read succeeded
    platform::JoystickState joystick;
    bool close = false;  // the window was asked to close just before the pass
};

struct SessionStart {
    std::string version;  // the program's, or empty
    std::int64_t seed = 0;
    bool sound = true;
    bool joystick = true;  // joystick 1 answered at start-up
    platform::JoystickState joystick_rest;
    bool f10_held = false;  // page flipping was chosen at start-up
    std::string stage;  // FILE[:N] play started on, or empty for the title
    std::string final_dump;  // where the replay writes its state when the game closes
    std::vector<std::string> settings;  // the settings file's lines that differ from the defaults
};

class SessionScript {
public:
    // Text comes out through write (a line or several at a time).
    using Sink = void (*)(void* context, const std::string& text);
    SessionScript(Sink sink, void* context) : sink_(sink), context_(context) {}

    // The lines before start-up, then the start-up itself ("wait 0").
    void start(const SessionStart& start);
    // Instead of start(), for a session that goes on from a replayed script: the step in force
    // there, the keys it held and its joystick. The first pass begins where the script's last
    // wait ended.
    void resume(std::uint32_t step, const std::array<bool, 256>& keys, const platform::JoystickState& joystick);
    // A pass that begins at clock `time` and sees `input`.
    void pass(std::uint32_t time, const PassInput& input);
    // The clock when that pass ended (later than its start by the sleeps inside it).
    void pass_end(std::uint32_t time);
    // The game has closed after the last pass.
    void finish();
    // A line whose place in the script does not matter (the data files read, the state
    // checks): it goes out with the next lines written.
    void note(const std::string& line) { emit(line); }

    // How often, in clock milliseconds, the passes without changes are written out.
    static constexpr std::uint32_t FLUSH_EVERY_MS = 1000;

private:
    void emit(const std::string& line) { out_ += line + "\n"; }
    void flush_wait();
    void flush_text();

    Sink sink_;
    void* context_;
    std::string out_;
    std::array<bool, 256> keys_{};
    platform::JoystickState joystick_;
    std::uint32_t step_ = 1;
    std::uint64_t open_wait_ = 0;  // ms of passes already in the wait being built
    bool have_pass_ = false;  // a pass whose step is not known yet
    std::uint32_t pass_time_ = 0;
    std::uint32_t pass_end_ = 0;
    std::uint32_t flushed_at_ = 0;  // the clock of the pass at the last write
};
