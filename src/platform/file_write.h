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

}  // namespace platform
