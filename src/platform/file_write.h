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

}  // namespace platform
