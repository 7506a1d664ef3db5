#pragma once
// pipola --replay: a recording played in the game's own window at its own pace. Space pauses
// and resumes, '.' steps one frame of the game while paused, '+' and '-' change the speed
// (1/4 to 8 times), Escape ends. A game key pressed while paused takes over: play goes on
// under the player, recorded into FILE.from-N, which begins as the recording up to pass N.
// The passes run at the clock readings the recording gives them, so a replay that is never
// taken over ends in the recording's own state (its checks are held against the game's).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/session_recorder.h"
#include "dump/replay_checks.h"
#include "dump/script.h"
#include "dump/script_player.h"
#include "platform/joystick.h"
#include "platform/real_backend.h"

// What the viewer needs from the machine: the keys the player presses and real time.
class ViewerMachine {
public:
    virtual ~ViewerMachine() = default;
    virtual bool take_key(platform::real::ViewerKey& key) = 0;
    virtual double real_ms() = 0;  // a steady clock
    virtual void rest_ms(double ms) = 0;  // waits that long (or less)
};

// The real window's keys and clock.
std::unique_ptr<ViewerMachine> real_viewer_machine();

class ReplayViewer : public script::Devices {
public:
    explicit ReplayViewer(ViewerMachine& machine);

    // Reads the recording; false with a message for a file that cannot be read or parsed.
    bool load(const std::string& path, std::string& error);
    // Before start-up, from the game folder: the recording's seed, sound, joystick, stage and
    // the keys it holds at the start; the warnings of other data or another version.
    bool prepare(std::string& error);
    // After start-up: plays until Escape, the end of the game or of the recording (where it
    // waits for Escape, or a key to take over). The program's exit status: 3 when the game
    // parted from a state the recording checks (said on standard error), else 0.
    int run();

    // The speeds '+' and '-' step through.
    static constexpr double SPEEDS[] = {0.25, 0.5, 1, 2, 4, 8};
    double speed() const { return SPEEDS[speed_index_]; }
    bool paused() const { return paused_; }
    bool ended() const { return ended_; }  // the recording has no pass left to play
    std::uint32_t passes() const { return player_ ? player_->passes() : 0; }
    bool taken_over() const { return taken_over_; }
    // The line at the bottom: the clock, the speed and the keys held.
    std::string status_line() const;
    // The recording up to the passes played, as the file taken over begins.
    std::string head_up_to_now() const;

private:
    // script::Devices: the recording's input, to the game.
    void key(int vk, bool down) override;
    void joystick_button(int button, bool down) override;
    void stick(std::uint32_t x, std::uint32_t y) override;
    void active(bool on) override;
    void close() override;
    void state_dumped() override;

    void handle_key(const platform::real::ViewerKey& k);
    // One pass of the recording; false when the game closed or the recording ended.
    bool play_pass();
    void step_one_frame();
    void take_over(int vk);
    void show_status();
    void check_state(std::uint32_t pass);

    ViewerMachine& machine_;
    std::string path_;
    std::vector<std::string> lines_;
    std::vector<script::Command> commands_;
    std::unique_ptr<script::Player> player_;
    script::ReplayChecks checks_;
    platform::JoystickState joystick_;
    std::array<bool, 256> keys_{};
    bool paused_ = false;
    bool ended_ = false;  // the recording has no pass left
    bool quit_ = false;
    bool game_closed_ = false;
    bool taken_over_ = false;
    bool parted_ = false;
    int speed_index_ = 2;
    std::uint32_t clock_ = 0;  // the clock of the next pass
    double real_anchor_ = 0;  // real time of clock_anchor_ at the present speed
    std::uint32_t clock_anchor_ = 0;
    SessionRecorder recorder_;
};
