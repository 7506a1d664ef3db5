#pragma once
// Where the player's own files live, as the XDG base directories put them.

#include <cstddef>
#include <string>
#include <vector>

#include "core/settings.h"

// A settings file is a few kilobytes; anything larger is not one.
inline constexpr std::size_t SETTINGS_FILE_LIMIT = 64 * 1024;

// $XDG_CONFIG_HOME/pipola/pipola.conf, or ~/.config/pipola/pipola.conf.
std::string settings_file_path();

// $XDG_DATA_HOME/pipola/, or ~/.local/share/pipola/ (ending in '/').
std::string user_data_folder();

// Makes folder and every missing folder above it; false (with errno set) when it cannot.
bool make_folders(const std::string& folder);

// Reads the settings file, writing it with the defaults first when there is none. Every
// problem (a bad line, a file that cannot be read or written) is written to standard error
// once, as "FILE:LINE: what"; the defaults stand in for whatever could not be read. Only a
// regular file of at most SETTINGS_FILE_LIMIT bytes is read (a FIFO, a device or a folder in
// its place is refused at once, with one line on standard error).
Settings load_settings_file(const std::string& path, const SettingsNames& names);

// Writes settings into the settings file, changing only the lines of the settings (comments
// and unknown lines stay), through a new file renamed over the old one. false, with error set,
// when it could not: the file is then as it was.
bool save_settings_file(const std::string& path, const Settings& settings, const SettingsNames& names, std::string& error);

// Whether the program may create files in folder.
bool folder_is_writable(const std::string& folder);
