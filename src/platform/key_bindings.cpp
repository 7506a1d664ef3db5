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

}  // namespace platform
