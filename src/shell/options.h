#pragma once
// The player's settings as the options screen changes them. The program hands in the settings
// it started with and a function that keeps them (the desktop program writes the settings
// file; the harness keeps nothing); every change takes effect in the game at once.

#include <string>

#include "core/settings.h"

// Keeps changed settings beyond the game; false when that failed (the function says why on
// standard error, and the game goes on with the change).
using OptionsSaver = bool (*)(const Settings& settings);

// The names of keys and buttons as the platform knows them, for reading and writing settings.
SettingsNames platform_settings_names();

// The settings in force, the defaults "reset to defaults" goes back to, and the saver (may be
// null). Applies the volumes, the keys, the gamepad buttons and the frame counter; the window
// mode is the program's to set before start-up (its command line may choose another). Until
// it is called (the harness never does) both are the defaults and nothing is kept.
void options_begin(const Settings& current, const Settings& defaults, OptionsSaver saver);

const Settings& options_settings();
const Settings& options_defaults();

// Makes changed the settings in force: the volumes, the keys, the gamepad buttons, the window
// and the frame counter change at once, and the saver keeps them. false when saving failed.
bool options_change(const Settings& changed);

// What giving a control a key does to the others: `scancode` becomes the control's only key,
// and a control that had it gets the keys the control had instead (a swap). The index of the
// control that was swapped with, or -1.
int give_control_key(Settings& settings, int control, int scancode);

// The same for game button `button` (0-based) and a controller button.
int give_pad_button(Settings& settings, int button, int pad_button);
