#pragma once
// Writing whole files so that a failed write never leaves a broken one behind.

#include <cstddef>
#include <string>

namespace platform {

// Replaces the file at a native path with the given bytes. They go into a new file beside it,
// created exclusively under a unique name (so no planted link is followed), and that file is
// renamed over the old one once every byte was written (and, with sync, is on the disk). On any
// failure the new file is removed, the old file stays as it was and the result is false.
bool replace_file(const std::string& native_path, const void* data, std::size_t size, bool sync);

// The same for an output file that must only ever be whole, not survive a crash (a
// screenshot): the old file is removed once the new one is written whole, and the new one then
// takes the free name. A rename that replaces a file makes ext4 write the new file's data out
// first, which costs several times the rest of the write; between the two steps a reader finds
// no file, never a partial one.
bool replace_output_file(const std::string& native_path, const void* data, std::size_t size);

// Whether a file may be put at a native path by renaming over it: nothing is there, or a
// regular file or a link (which is replaced, never followed). A folder, a device or a FIFO
// refuses, with the reason in `why`.
bool can_replace(const std::string& native_path, std::string& why);

// A file that grows while a program runs (a recording) and must never be written through a
// link or over an old file half-way. It is made exclusively beside the target under a unique
// name, and renamed over the target at the first publish(); from then on it is the target and
// grows in place. A failed append cuts the file back to the bytes of the last whole append, so
// the file always holds whole appends. A file that was never published is removed when closed.
class GrowingFile {
public:
    GrowingFile() = default;
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Makes the new file beside native_path; false (with errno set) when it cannot be made.
    bool create(const std::string& native_path);
    bool is_open() const { return fd_ >= 0; }
    bool append(const void* data, std::size_t size);
    bool append(const std::string& text) { return append(text.data(), text.size()); }
    // Puts the file at the target's name (the first call; later calls do nothing).
    bool publish();
    bool published() const { return published_; }
    // Closes the file, removing it when it was never published; false when closing failed.
    bool close();

private:
    int fd_ = -1;
    std::string target_;
    std::string temporary_;
    bool published_ = false;
    long long size_ = 0;  // bytes of whole appends
};

}  // namespace platform
