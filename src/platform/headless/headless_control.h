#pragma once
// Control of the headless backend: the virtual clock, scripted input and what the screen
// shows. Used by pipola-headless and by tests; the game itself never includes this.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform::headless {

inline constexpr std::uint32_t CLOCK_START = 100000;

// Puts the backend back into its starting state: clock at CLOCK_START, no keys down, a
// centred joystick present, sound available, seed 1, no window, no display.
void reset();

// The virtual millisecond clock; platform::sleep_ms advances it at once.
void set_time(std::uint32_t ms);
void advance_time(std::uint32_t ms);

// The loop's rests, played by a test: with `rest` set, wait_for_message_until(due_ms) calls
// rest(due_ms), which moves the clock (and the input) as a real rest until then would have
// found them, and idle_rest_available() is true. Null (after reset, and in pipola-headless):
// the backend never rests and its clock moves only by script.
using Rest = void (*)(std::uint32_t due_ms);
void play_rests(Rest rest);

// The calendar seconds that seed the game's random generator.
void set_calendar_seconds(std::int64_t seconds);

// A key goes down or up; queues WM_KEYDOWN / WM_KEYUP for the window as a real keyboard would.
// The key is the game's own virtual key (the bindings do not apply: a recording writes the keys
// the game saw); its press is also noted as the press of its place on a US keyboard.
void set_key(int vk, bool down);

void set_joystick_present(bool present);
void set_joystick_axes(std::uint32_t x, std::uint32_t y);
// Button n (1..6) is the controller's a, b, x, y, leftshoulder, rightshoulder (SDL's 0, 1, 2,
// 3, 9, 10), which give game buttons 1..6 as set_controller_buttons maps them.
void set_joystick_button(int button, bool down);
// Any controller button by SDL's number (4 is back).
void set_pad_button(int pad_button, bool down);

// The window mode the game last asked for with set_window_mode (scale 0: never asked).
void window_mode(bool& fullscreen, int& scale);

// From the sound device's next opening every sample the mix renders (48000 Hz, interleaved
// stereo) is appended to `into`, the music synthesized into it in step with the virtual clock
// as a recorded session's is (otherwise the harness only times the songs). Null: no longer.
void capture_sound(std::vector<std::int16_t>* into);

// Whether the sound device can be opened (pipola-headless --nosound turns it off).
void set_sound_available(bool available);
bool sound_available();

// Switches the game away (surfaces become lost, WM_ACTIVATEAPP 0 is queued) or back
// (WM_ACTIVATEAPP 1).
void set_active(bool active);

// Queues WM_CLOSE, as Alt+F4 would.
void request_close();

// Whether the display can be opened (a test can make it fail like a missing display).
void set_display_available(bool available);

// What the screen shows: the primary surface as last presented (kept after the display is
// released), 640 x 480 palette indices, and the palette it is shown with.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    PaletteEntry palette[256] = {};
};
const Screen& screen();

// Message boxes shown so far, as "caption: text".
const std::vector<std::string>& message_boxes();

}  // namespace platform::headless
