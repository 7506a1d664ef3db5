#pragma once
// A script (or a recording) played one main-loop pass at a time, for a program that runs the
// passes itself: the game's replay viewer, which paces them, pauses and may hand play over to
// the player. The passes come at the clock readings pipola-headless gives them: each "wait"
// runs passes while less than its milliseconds have gone by, a pass beginning `step` after the
// clock the one before ended at.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dump/script.h"

namespace script {

// Where the script's input goes.
class Devices {
public:
    virtual ~Devices() = default;
    virtual void key(int vk, bool down) = 0;
    virtual void joystick_button(int button, bool down) = 0;  // 1..6
    virtual void stick(std::uint32_t x, std::uint32_t y) = 0;
    virtual void active(bool on) = 0;
    virtual void close() = 0;
    // A `dump` line: the harness writes the state file there, which starts the file's logs
    // of sound calls and music commands afresh.
    virtual void state_dumped() = 0;
};

class Player {
public:
    // `start_clock` is the clock of the first pass (pipola-headless's 100000).
    Player(std::vector<Command> commands, Devices& devices, std::uint32_t start_clock);

    // Hands the commands before the next pass to the devices; the clock that pass begins at in
    // `clock`. False when the script has no pass left.
    bool next_pass(std::uint32_t& clock);
    // The pass has run and the clock reads `clock_after` (later by the sleeps inside it).
    void pass_ran(std::uint32_t clock_after);

    std::uint32_t passes() const { return passes_; }
    // Whether a virtual key is held down by the script.
    bool key_down(int vk) const { return vk >= 0 && vk < 256 && keys_[static_cast<std::size_t>(vk)]; }
    // The script's lines (numbered from 1) that have been played through, whole: a copy of
    // them, then a wait of played_of_wait() ms, plays the passes played so far.
    int lines_played() const { return lines_played_; }
    std::uint32_t played_of_wait() const { return in_wait_ ? clock_ - wait_begin_ : 0; }
    std::uint32_t step() const { return step_; }
    // The clock the next pass would begin at.
    std::uint32_t next_clock() const { return clock_; }

private:
    void apply(const Command& c);

    std::vector<Command> commands_;
    Devices& devices_;
    std::size_t next_ = 0;
    std::uint32_t clock_;
    std::uint32_t step_ = 1;
    bool in_wait_ = false;
    std::uint32_t wait_begin_ = 0;
    std::uint32_t wait_ms_ = 0;
    int wait_line_ = 0;
    std::uint32_t passes_ = 0;
    int lines_played_ = 0;
    bool keys_[256] = {};
};

}  // namespace script
