#include "platform/keyboard.h"

#include <array>
#include <atomic>

namespace platform {
namespace {

std::array<std::atomic<bool>, KEY_COUNT> keys{};

}  // namespace

std::int16_t get_key_state(int vk) { return key_is_down(vk) ? static_cast<std::int16_t>(-32768) : 0; }

bool key_is_down(int vk)
{
    if (vk < 0 || vk >= KEY_COUNT) return false;
    return keys[static_cast<std::size_t>(vk)].load(std::memory_order_relaxed);
}

void keyboard_set(int vk, bool down)
{
    if (vk < 0 || vk >= KEY_COUNT) return;
    keys[static_cast<std::size_t>(vk)].store(down, std::memory_order_relaxed);
}

void keyboard_clear()
{
    for (auto& key : keys) key.store(false, std::memory_order_relaxed);
}

}  // namespace platform
