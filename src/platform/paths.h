#pragma once
// File paths as the data files write them: `\` (or `/`) separated, relative to the working
// folder, names matched case-insensitively, in code page 932.

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The native path for a data-file path: each existing component is matched against the
// folder's entries case-insensitively (an exact match wins); components that exist in no
// spelling are kept as written, so a file can still be created there.
std::string resolve_path(std::string_view data_path);

// fopen on the resolved path. With a user folder set, a relative path is read from the user
// folder when it is there and from the working folder otherwise, and always written into the
// user folder.
std::FILE* open_file(std::string_view data_path, const char* mode);

// Where a file the game writes goes: data_path itself, or its place in the user folder.
std::string output_path(std::string_view data_path);

// The user's own folder, laid out as the game folder, for a game folder that cannot be
// written (an installed game). Empty (the default) turns it off.
void set_user_folder(const std::string& native_folder);
std::string user_folder_in_use();

bool set_working_folder(std::string_view data_path);
// Makes a native folder (a path as the system gives it, such as executable_folder())
// the working folder, taking its name as it is.
bool enter_native_folder(const std::string& folder);
std::string working_folder();

// The folder the program lies in, with a trailing '/'. pipola-headless sets it to its
// --data folder.
std::string program_folder();
void set_program_folder(const std::string& folder);

// The folder of the running executable itself, with a trailing '/'.
std::string executable_folder();

}  // namespace platform
