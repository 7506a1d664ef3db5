#pragma once
// File paths as the data files write them: `\` (or `/`) separated, relative to a folder,
// names matched case-insensitively, in code page 932.

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// A path to one of the game's files: a native folder (a path as the system gives it, such as
// program_folder(); empty for the working folder) and a name inside it as the game and its
// data files write it. Only the name is code page 932; the folder is used byte for byte.
struct DataPath {
    std::string folder;
    std::string name;
};

// Whether a name stays inside the folder it is looked up in: it is relative and has no ".."
// component. Names taken from data files must; the game refuses the others.
bool name_stays_inside(std::string_view data_name);

// The native path for a data path: the folder as it is, then each existing component of the
// name matched against the entries case-insensitively (an exact match wins); components that
// exist in no spelling are kept as written, so a file can still be created there. Empty when
// the name leaves its folder (opening it then fails as for a missing file).
std::string resolve_path(const DataPath& path);
// The same for a path relative to the working folder (or a whole path), taken as it is.
std::string resolve_path(std::string_view data_path);
// A native path (one that came whole, such as inside a command) with its components matched
// the same way; '\\' counts as a separator too, and nothing is decoded.
std::string match_native_path(std::string_view native_path);

// Where a file the game writes goes: data_path itself, or its place in the user folder.
std::string output_path(std::string_view data_path);

// The user's own folder, laid out as the game folder, for a game folder that cannot be
// written (an installed game). Empty (the default) turns it off.
void set_user_folder(const std::string& native_folder);
std::string user_folder_in_use();

// Opens a native path for reading in binary, only when it is a regular file. The open does
// not wait (a FIFO or a device opens at once and is then refused). Null otherwise. Each file
// opened is told to the observer, when one is set.
std::FILE* open_regular_file(const std::string& native_path);
// The same without telling the observer (for the observer's own reads).
std::FILE* open_regular_file_unobserved(const std::string& native_path);

// Called with the native path of every file open_regular_file opens (from whichever thread
// opened it), until it is set back to null. A recording uses it to name the data it depends on.
using OpenedFileObserver = void (*)(const std::string& native_path);
void set_opened_file_observer(OpenedFileObserver observer);

// A data file for reading: open_regular_file on the resolved path. With a user folder set, a
// name relative to the working folder is read from the user folder when it is there, and
// from the working folder otherwise.
std::FILE* open_data_file(const DataPath& path);
std::FILE* open_data_file(std::string_view data_path);

// Enters a folder named by a data path relative to the working folder ("stg", "..").
bool set_working_folder(std::string_view data_path);
// Makes a native folder (a path as the system gives it, such as executable_folder())
// the working folder, taking its name as it is.
bool enter_native_folder(const std::string& folder);
std::string working_folder();
// A native path given on a command line, taken from `folder` (a working_folder() from before
// the program moved) unless it is absolute. An empty path stays empty.
std::string path_from(const std::string& folder, const std::string& native_path);

// The folder the program lies in, with a trailing '/'. pipola-headless sets it to its
// --data folder.
std::string program_folder();
void set_program_folder(const std::string& folder);

// The folder of the running executable itself, with a trailing '/'.
std::string executable_folder();

}  // namespace platform
