#include "shell/options.h"

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "platform/joystick.h"
#include "platform/key_bindings.h"
#include "platform/key_names.h"
#include "platform/sound_device.h"
#include "platform/window.h"

namespace {

Settings in_force;
Settings defaults_in_force;
OptionsSaver saver_in_use = nullptr;
bool begun = false;

void begin_with_defaults_if_needed()
{
    if (begun) return;
    const Settings defaults = default_settings(platform_settings_names());
    options_begin(defaults, defaults, nullptr);
}

void apply_keys_and_buttons(const Settings& s)
{
    std::vector<platform::KeyBinding> bindings;
    for (const auto& [scancode, vk] : changed_key_bindings(s, defaults_in_force)) bindings.push_back({scancode, vk});
    platform::set_key_bindings(bindings);
    int buttons[GAME_BUTTONS];
    for (int b = 0; b < GAME_BUTTONS; ++b) buttons[b] = s.pad_buttons[static_cast<std::size_t>(b)];
    platform::set_controller_buttons(buttons);
}

}  // namespace

SettingsNames platform_settings_names()
{
    return SettingsNames{platform::scancode_from_name, platform::pad_button_from_name, platform::scancode_name,
                         platform::pad_button_name};
}

void options_begin(const Settings& current, const Settings& defaults, OptionsSaver saver)
{
    begun = true;
    in_force = current;
    defaults_in_force = defaults;
    saver_in_use = saver;
    sound_set_volumes(current.music_volume, current.effects_volume);
    apply_keys_and_buttons(current);
    fps_counter_shown = current.show_fps ? 1 : 0;
}

const Settings& options_settings()
{
    begin_with_defaults_if_needed();
    return in_force;
}

const Settings& options_defaults()
{
    begin_with_defaults_if_needed();
    return defaults_in_force;
}

bool options_change(const Settings& changed)
{
    begin_with_defaults_if_needed();
    const Settings before = in_force;
    in_force = changed;
    sound_set_volumes(changed.music_volume, changed.effects_volume);
    if (changed.keys != before.keys || changed.pad_buttons != before.pad_buttons) apply_keys_and_buttons(changed);
    if (changed.fullscreen != before.fullscreen || changed.window_scale != before.window_scale)
        platform::set_window_mode(changed.fullscreen, changed.window_scale);
    fps_counter_shown = changed.show_fps ? 1 : 0;
    return saver_in_use == nullptr || saver_in_use(changed);
}

int give_control_key(Settings& settings, int control, int scancode)
{
    auto& mine = settings.keys[static_cast<std::size_t>(control)];
    const std::vector<int> old = mine;
    if (old == std::vector<int>{scancode}) return -1;
    int swapped = -1;
    for (int other = 0; other < CONTROL_COUNT; ++other) {
        auto& theirs = settings.keys[static_cast<std::size_t>(other)];
        if (other == control || std::find(theirs.begin(), theirs.end(), scancode) == theirs.end()) continue;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), scancode), theirs.end());
        for (int sc : old)
            if (sc != scancode && std::find(theirs.begin(), theirs.end(), sc) == theirs.end()) theirs.push_back(sc);
        swapped = other;
    }
    mine = {scancode};
    return swapped;
}

int give_pad_button(Settings& settings, int button, int pad_button)
{
    auto& buttons = settings.pad_buttons;
    const int old = buttons[static_cast<std::size_t>(button)];
    if (old == pad_button) return -1;
    int swapped = -1;
    for (int other = 0; other < GAME_BUTTONS; ++other)
        if (other != button && buttons[static_cast<std::size_t>(other)] == pad_button) {
            buttons[static_cast<std::size_t>(other)] = old;
            swapped = other;
        }
    buttons[static_cast<std::size_t>(button)] = pad_button;
    return swapped;
}
