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

// fopen on the resolved path.
std::FILE* open_file(std::string_view data_path, const char* mode);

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
