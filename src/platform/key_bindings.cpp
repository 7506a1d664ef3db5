#include "platform/key_bindings.h"

#include <array>

namespace platform {
namespace {

constexpr int SCANCODES = 512;  // SDL's scancode range
std::array<std::int16_t, SCANCODES> bound_vk = [] {
    std::array<std::int16_t, SCANCODES> a{};
    a.fill(-1);
    return a;
}();
std::array<bool, 256> vk_bound{};
std::array<std::int16_t, SCANCODES> pressed_as{};  // the virtual key each held position gave
int latest_press = -1;

}  // namespace

void set_key_bindings(const std::vector<KeyBinding>& bindings)
{
    bound_vk.fill(-1);
    vk_bound.fill(false);
    for (const KeyBinding& b : bindings) {
        if (b.scancode <= 0 || b.scancode >= SCANCODES || b.vk <= 0 || b.vk >= 256) continue;
        bound_vk[static_cast<std::size_t>(b.scancode)] = static_cast<std::int16_t>(b.vk);
        vk_bound[static_cast<std::size_t>(b.vk)] = true;
    }
}

int bound_virtual_key(int scancode)
{
    if (scancode <= 0 || scancode >= SCANCODES) return -1;
    return bound_vk[static_cast<std::size_t>(scancode)];
}

bool virtual_key_is_bound(int vk) { return vk > 0 && vk < 256 && vk_bound[static_cast<std::size_t>(vk)]; }

int key_after_bindings(int scancode, int unbound_vk)
{
    const int bound = bound_virtual_key(scancode);
    if (bound >= 0) return bound;
    return virtual_key_is_bound(unbound_vk) ? 0 : unbound_vk;
}

int key_event_vk(int scancode, int unbound_vk, bool down)
{
    if (scancode <= 0 || scancode >= SCANCODES) return key_after_bindings(scancode, unbound_vk);
    auto& held = pressed_as[static_cast<std::size_t>(scancode)];
    if (down && held != 0) return held;  // the key repeating while held
    if (down) {
        latest_press = scancode;
        held = static_cast<std::int16_t>(key_after_bindings(scancode, unbound_vk));
        return held;
    }
    const int vk = held != 0 ? held : key_after_bindings(scancode, unbound_vk);
    held = 0;
    return vk;
}

void note_key_press(int scancode) { latest_press = scancode; }

int take_pressed_scancode()
{
    const int scancode = latest_press;
    latest_press = -1;
    return scancode;
}

}  // namespace platform
