#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/sdl/keymap.h"

namespace {

struct KeyCase {
    const char* name;
    SDL_Keycode symbol;  // what the layout puts on the key
    SDL_Scancode scancode;  // where the key sits (US positions)
    int virtual_key;
};
// Named by the row, so that the test's listed name stays the same from run to run.
void PrintTo(const KeyCase& row, std::ostream* os) { *os << row.name; }

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesTheGamesVirtualKey)
{
    EXPECT_EQ(platform::sdl::virtual_key(GetParam().symbol, GetParam().scancode), GetParam().virtual_key);
}

constexpr SDL_Keycode CYRILLIC_YA = 0x44F;  // я, on the Z key of a Russian layout
constexpr SDL_Keycode CYRILLIC_CHE = 0x447;  // ч, on the X key
constexpr SDL_Keycode CYRILLIC_ES = 0x441;  // с, on the C key
constexpr SDL_Keycode CYRILLIC_EF = 0x444;  // ф, on the A key
constexpr SDL_Keycode GREEK_ZETA = 0x3B6;  // ζ, on the Z key of a Greek layout

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyMapping,
    ::testing::Values(
        KeyCase{"UsZ", SDLK_z, SDL_SCANCODE_Z, 'Z'},
        // AZERTY: the layout's letters win over the positions.
        KeyCase{"AzertyZOnTheUsWKey", SDLK_z, SDL_SCANCODE_W, 'Z'},
        KeyCase{"AzertyAOnTheUsQKey", SDLK_a, SDL_SCANCODE_Q, 'A'},
        KeyCase{"AzertyWOnTheUsZKey", SDLK_w, SDL_SCANCODE_Z, 'W'},
        // QWERTZ: the Z key sits where the US Y is.
        KeyCase{"QwertzZOnTheUsYKey", SDLK_z, SDL_SCANCODE_Y, 'Z'},
        // A layout without Latin letters: the key's position decides.
        KeyCase{"RussianZ", CYRILLIC_YA, SDL_SCANCODE_Z, 'Z'},
        KeyCase{"RussianX", CYRILLIC_CHE, SDL_SCANCODE_X, 'X'},
        KeyCase{"RussianC", CYRILLIC_ES, SDL_SCANCODE_C, 'C'},
        KeyCase{"RussianA", CYRILLIC_EF, SDL_SCANCODE_A, 'A'},
        KeyCase{"GreekZ", GREEK_ZETA, SDL_SCANCODE_Z, 'Z'},
        KeyCase{"LetterKeyWithoutSymbol", SDLK_UNKNOWN, SDL_SCANCODE_X, 'X'},
        // A punctuation symbol on a letter position is not a letter (AZERTY's comma key).
        KeyCase{"AzertyCommaOnTheUsMKey", SDLK_COMMA, SDL_SCANCODE_M, 0},
        // A non-Latin symbol away from the letter keys stays without a code.
        KeyCase{"RussianYoOnTheGraveKey", 0x451, SDL_SCANCODE_GRAVE, 0},
        KeyCase{"Digit", SDLK_7, SDL_SCANCODE_7, '7'},
        KeyCase{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, platform::VK_SPACE},
        KeyCase{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, platform::VK_ESCAPE},
        KeyCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, platform::VK_LEFT},
        KeyCase{"F10", SDLK_F10, SDL_SCANCODE_F10, platform::VK_F10}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

}  // namespace
