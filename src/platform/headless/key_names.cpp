// The headless backend's key and button names: the keys its scripts can press, by SDL's
// scancode numbers and names, and the game controller's buttons.
#include "platform/key_names.h"

#include <strings.h>

#include <string>

#include "platform/headless/headless_state.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

struct NamedKey {
    int scancode;
    int vk;
    const char* name;
};

// Letters and digits are filled in by position below; these are the others.
constexpr NamedKey OTHER_KEYS[] = {
    {40, VK_RETURN, "Return"},
    {41, VK_ESCAPE, "Escape"},
    {42, VK_BACK, "Backspace"},
    {43, VK_TAB, "Tab"},
    {44, VK_SPACE, "Space"},
    {79, VK_RIGHT, "Right"},
    {80, VK_LEFT, "Left"},
    {81, VK_DOWN, "Down"},
    {82, VK_UP, "Up"},
};
constexpr int FIRST_LETTER = 4;  // A .. Z are 4 .. 29
constexpr int FIRST_DIGIT = 30;  // 1 .. 9 are 30 .. 38, 0 is 39
constexpr int FIRST_FUNCTION = 58;  // F1 .. F12 are 58 .. 69

const char* const PAD_NAMES[PAD_BUTTON_COUNT] = {"a", "b", "x", "y",
                                                 "back", "guide", "start", "leftstick",
                                                 "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                                 "dpdown", "dpleft", "dpright"};

std::string& name_buffer()
{
    static std::string buffer;
    return buffer;
}

}  // namespace

int headless::detail::scancode_for_script_key(int vk)
{
    if (vk >= 'A' && vk <= 'Z') return FIRST_LETTER + (vk - 'A');
    if (vk >= '1' && vk <= '9') return FIRST_DIGIT + (vk - '1');
    if (vk == '0') return FIRST_DIGIT + 9;
    if (vk >= VK_F1 && vk <= VK_F12) return FIRST_FUNCTION + (vk - VK_F1);
    for (const NamedKey& k : OTHER_KEYS)
        if (k.vk == vk) return k.scancode;
    return -1;
}

const char* scancode_name(int scancode)
{
    std::string& out = name_buffer();
    if (scancode >= FIRST_LETTER && scancode < FIRST_LETTER + 26) return out = std::string(1, static_cast<char>('A' + scancode - FIRST_LETTER)), out.c_str();
    if (scancode >= FIRST_DIGIT && scancode < FIRST_DIGIT + 10)
        return out = std::string(1, scancode == FIRST_DIGIT + 9 ? '0' : static_cast<char>('1' + scancode - FIRST_DIGIT)), out.c_str();
    if (scancode >= FIRST_FUNCTION && scancode < FIRST_FUNCTION + 12) return out = "F" + std::to_string(scancode - FIRST_FUNCTION + 1), out.c_str();
    for (const NamedKey& k : OTHER_KEYS)
        if (k.scancode == scancode) return k.name;
    return "";
}

int scancode_from_name(const char* name)
{
    for (int sc = 1; sc < 128; ++sc) {
        const char* known = scancode_name(sc);
        if (*known && strcasecmp(known, name) == 0) return sc;
    }
    return -1;
}

int pad_button_from_name(const char* name)
{
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b)
        if (strcasecmp(PAD_NAMES[b], name) == 0) return b;
    return -1;
}

const char* pad_button_name(int button) { return button >= 0 && button < PAD_BUTTON_COUNT ? PAD_NAMES[button] : ""; }

}  // namespace platform
