#pragma once
// Reading a small file of the player's (settings, progress) so that no file planted in its
// place can hang or flood the game: a regular file only, opened without waiting, read up to a
// size limit.

#include <cstddef>
#include <string>

namespace platform {

enum class SmallFileRead {
    read,  // text holds the whole file
    missing,  // there is no file of that name
    refused,  // something is there but it cannot be used; why says what
};

// Reads the file at a native path into text. A FIFO, a device, a folder (and a link to any of
// them) is refused without being read, and so is a file larger than limit bytes (also one that
// grows past it while being read).
SmallFileRead read_small_file(const std::string& native_path, std::size_t limit, std::string& text, std::string& why);

}  // namespace platform
