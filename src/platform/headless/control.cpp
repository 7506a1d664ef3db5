#include "platform/headless/headless_control.h"

#include "platform/display_core.h"
#include "platform/headless/headless_state.h"
#include "platform/key_bindings.h"
#include "platform/keyboard.h"
#include "platform/window_queue.h"

namespace platform::headless {
namespace detail {

State& state()
{
    static State s;
    return s;
}

void capture_screen()
{
    auto& core = platform::detail::display_core();
    Screen& shown = state().shown;
    if (core.primary) {
        const Surface& p = *core.primary;
        shown.width = p.width();
        shown.height = p.height();
        shown.pixels.assign(p.pixels(), p.pixels() + static_cast<std::size_t>(p.pitch()) * p.height());
    }
    std::copy(std::begin(core.palette), std::end(core.palette), shown.palette);
}

}  // namespace detail

using detail::state;
using detail::State;

void reset()
{
    State& s = state();
    s.time = CLOCK_START;
    s.calendar_seconds = 1;
    s.joystick_present = true;
    s.joystick = JoystickState{};
    s.pad_raw = 0;
    const int default_buttons[6] = {0, 1, 2, 3, 9, 10};
    set_controller_buttons(default_buttons);
    s.fullscreen = false;
    s.window_scale = 0;
    set_key_bindings({});
    while (take_pressed_scancode() >= 0) {
    }
    s.sound_available = true;
    s.display_available = true;
    s.window_exists = false;
    s.active = true;
    s.shown = Screen{};
    s.message_boxes.clear();
    s.rest = nullptr;
    keyboard_clear();
    platform::detail::queue_clear();
    platform::detail::set_window_proc(nullptr);
    platform::detail::display_core_reset();
}

void play_rests(Rest rest) { state().rest = rest; }

void set_time(std::uint32_t ms) { state().time = ms; }
void advance_time(std::uint32_t ms) { state().time += ms; }
void set_calendar_seconds(std::int64_t seconds) { state().calendar_seconds = seconds; }

void set_key(int vk, bool down)
{
    if (vk < 0 || vk >= KEY_COUNT) return;
    const bool was = key_is_down(vk);
    // A script names the game's own keys, as a recording writes what the game saw, so the
    // player's bindings do not come between. A press is also the press of the key at that
    // place on a US keyboard, for a screen that asks for a key.
    const int scancode = detail::scancode_for_script_key(vk);
    if (down && !was && scancode > 0) note_key_press(scancode);
    keyboard_set(vk, down);
    if (state().window_exists && was != down)
        post_message(down ? WM_KEYDOWN : WM_KEYUP, static_cast<std::uintptr_t>(vk), 0);
}

void set_joystick_present(bool present) { state().joystick_present = present; }
void set_joystick_axes(std::uint32_t x, std::uint32_t y)
{
    state().joystick.x = x;
    state().joystick.y = y;
}
void set_joystick_button(int button, bool down)
{
    if (button >= 1 && button <= 6) {
        // The controller's a, b, x, y and shoulder buttons, which give game buttons 1..6 until
        // the player puts them elsewhere.
        static const int physical[6] = {0, 1, 2, 3, 9, 10};
        set_pad_button(physical[button - 1], down);
        return;
    }
    if (button < 1 || button > 32) return;
    const std::uint32_t bit = 1u << (button - 1);
    if (down)
        state().joystick.buttons |= bit;
    else
        state().joystick.buttons &= ~bit;
}

void set_pad_button(int pad_button, bool down)
{
    if (pad_button < 0 || pad_button >= 32) return;
    const std::uint32_t bit = 1u << pad_button;
    if (down)
        state().pad_raw |= bit;
    else
        state().pad_raw &= ~bit;
}

void window_mode(bool& fullscreen, int& scale)
{
    fullscreen = state().fullscreen;
    scale = state().window_scale;
}

void set_sound_available(bool available) { state().sound_available = available; }
bool sound_available() { return state().sound_available; }

void set_active(bool active)
{
    State& s = state();
    if (s.active == active) return;
    s.active = active;
    if (!active) platform::detail::display_mark_all_lost();
    post_message(WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

void request_close() { post_message(WM_CLOSE, 0, 0); }

void set_display_available(bool available) { state().display_available = available; }

const Screen& screen()
{
    detail::capture_screen();
    return state().shown;
}

const std::vector<std::string>& message_boxes() { return state().message_boxes; }

}  // namespace platform::headless
