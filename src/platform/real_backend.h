#pragma once
// Choices the desktop program makes for the real (SDL) backend before the game starts: how the
// window comes up, what the player has turned off, and the clock a recorded session runs on.
// Only the program's own entry calls these; the game never does, and the headless backend has
// none of them.

#include <cstdint>
#include <string>

#include "platform/joystick.h"

namespace platform::real {

// Call first, before the program starts any thread: when the machine has a device that might
// draw on hardware, the graphics libraries are asked which renderer suits it in a child process
// while the program starts up (the window takes the answer).
void begin_choosing_renderer();

// Full screen (the default) or a window of 640 x 480 times scale; Alt+Enter switches between
// the two and comes back to the same window size. A scale too big for the screen shrinks to
// the largest one that fits.
void set_start_mode(bool fullscreen, int window_scale);

// Whether presenting waits for the screen's vertical blank (the default).
void set_vsync(bool on);

// Why the last start-up could not open the window or draw into it, in SDL's words ("" when it
// could).
std::string window_failure();

// The sound device cannot be opened: the game runs silent.
void disable_sound();
// Joystick 1 is absent.
void disable_joystick();

// The calendar seconds the random generator is seeded with, instead of the time of day.
void set_calendar_seconds(std::int64_t seconds);

// The pass clock, for a recorded session. From the call on the millisecond clock stands still
// at `start` until the first begin_pass(); each begin_pass() then takes the real time (counted
// so that the first pass reads `start`), waiting first until it is past the end of the previous
// pass, and the clock keeps that value for the whole pass. A sleep inside a pass moves it on
// by exactly the time slept. So every pass has a millisecond of its own, and a script that
// runs passes at the same milliseconds sees the same clock readings.
void use_pass_clock(std::uint32_t start);
// The clock value of the pass that begins.
std::uint32_t begin_pass();
// The clock value now (the end of the pass that just ran, after its sleeps).
std::uint32_t pass_clock_now();

// The sound is mixed on the game's thread up to the pass clock instead of on the audio device's
// own time (for a recorded session: effects end and songs notify at the same clock readings
// as in the headless replay). Call before start-up, with use_pass_clock.
void use_clocked_sound();

// The joystick reading of the last joystick_read: false when it failed.
bool last_joystick_reading(JoystickState& out);

// A close the user asked for (window close button, Alt+F4, SIGTERM) while closes are held
// back: the program decides when to pass it to the game with release_close().
void hold_back_closes();
bool close_was_asked();
void release_close();

// The game's replay viewer. From use_replay_input() on, the keys the player presses go to the
// viewer (take_viewer_key) and not to the game, the window's focus is not the game's business,
// and the game's input is what the replay_* calls give it, as pipola-headless gives a
// script's: keys, joystick 1 (JoystickState{} until the script moves it) and the close.
struct ViewerKey {
    int vk = 0;  // the game's virtual key, or 0 for a key the game never reads
    int character = 0;  // the character the key types ('.', '+', '-'), or 0
    bool down = false;
};
void use_replay_input();
bool take_viewer_key(ViewerKey& out);
void replay_key(int vk, bool down);
void replay_joystick(const JoystickState& state);
void replay_close();
void replay_active(bool active);
// The player takes over: the keys and the joystick reach the game again.
void end_replay_input();
// The clock of the pass about to run, on the pass clock; the next begin_pass() goes on from it
// in real time.
void set_pass_clock(std::uint32_t now);

}  // namespace platform::real
