#pragma once
// The player's settings file: commented "key = value" lines.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The controls the player can put on other keys, each giving one of the game's virtual keys.
enum Control { CONTROL_LEFT,
               CONTROL_RIGHT,
               CONTROL_UP,
               CONTROL_DOWN,
               CONTROL_CONFIRM,
               CONTROL_JUMP,
               CONTROL_DASH,
               CONTROL_PAUSE,
               CONTROL_SWITCH,
               CONTROL_BACK,
               CONTROL_COUNT };

struct ControlInfo {
    const char* key;  // the settings key, "key_jump"
    int vk;  // the virtual key the game reads for it
    const char* default_keys;  // scancode names
    const char* what;  // for the file's comment
};
const ControlInfo& control_info(int control);

inline constexpr int GAME_BUTTONS = 6;

// The window's size is the screen's times a whole scale in this range.
inline constexpr int MIN_WINDOW_SCALE = 1;
inline constexpr int MAX_WINDOW_SCALE = 8;

struct Settings {
    bool fullscreen = true;
    int window_scale = 2;
    bool vsync = true;
    int music_volume = 100;
    int effects_volume = 100;
    bool show_fps = true;  // the frame counter in the corner of play
    std::array<std::vector<int>, CONTROL_COUNT> keys;  // scancodes of each control
    std::array<int, GAME_BUTTONS> pad_buttons{};  // SDL controller buttons of game buttons 1..6
};

// How names in the file become numbers (the SDL backend's lookups; -1 for an unknown name).
struct SettingsNames {
    int (*scancode)(const char* name);
    int (*pad_button)(const char* name);
    // Back from numbers to names, for writing the file ("" for an unknown number).
    const char* (*scancode_name)(int scancode) = nullptr;
    const char* (*pad_button_name)(int button) = nullptr;
};

struct SettingsProblem {
    int line = 0;  // 0: about the file as a whole
    std::string message;
};

// The defaults, with the key and button names looked up.
Settings default_settings(const SettingsNames& names);

// Reads settings text (a UTF-8 byte-order mark at its start is skipped). Every line that cannot
// be used is left at its default and described in problems (with its line number); the rest
// applies. A setting given on two lines takes the later one, and that line is reported too.
Settings parse_settings(std::string_view text, const SettingsNames& names, std::vector<SettingsProblem>& problems);

// The keyboard bindings the settings ask for, as (scancode, virtual key) pairs: the keys of
// every control whose keys differ from its defaults. A control left at its defaults is not
// bound: it keeps the keyboard's own mapping, which takes a letter key by the Latin letter it
// carries and by its place only on layouts without Latin letters, so that the key labelled Z
// confirms on any Latin layout, as the game's pictures say, and the Z place on any other.
std::vector<std::pair<int, int>> changed_key_bindings(const Settings& settings, const Settings& defaults);

// The file written on first start: every key with its default and a comment.
std::string default_settings_text();

// The settings text changed to hold these settings: each setting's last line gets the new value
// (its key, spacing and trailing comment kept), a setting without a line is added at the end,
// and every other line (comments, blank lines, lines the game does not know) stays as it was.
// Needs the names' scancode_name and pad_button_name.
std::string settings_text_with(std::string_view text, const Settings& settings, const SettingsNames& names);
