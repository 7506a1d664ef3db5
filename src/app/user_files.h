#pragma once
// Where the player's own files live, as the XDG base directories put them.

#include <string>
#include <vector>

#include "app/settings.h"

// $XDG_CONFIG_HOME/pipola/pipola.conf, or ~/.config/pipola/pipola.conf.
std::string settings_file_path();

// $XDG_DATA_HOME/pipola/, or ~/.local/share/pipola/ (ending in '/').
std::string user_data_folder();

// Makes folder and every missing folder above it; false (with errno set) when it cannot.
bool make_folders(const std::string& folder);

// Reads the settings file, writing it with the defaults first when there is none. Every
// problem (a bad line, a file that cannot be read or written) is written to standard error
// once, as "FILE:LINE: what"; the defaults stand in for whatever could not be read.
Settings load_settings_file(const std::string& path, const SettingsNames& names);

// Whether the program may create files in folder.
bool folder_is_writable(const std::string& folder);
