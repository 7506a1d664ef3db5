#pragma once
// The harness's output files (shots, state files), written on a thread of their own so that a
// script that shoots every frame is not held up by the disk. Files are written in the order
// handed over, each replaced whole (platform::replace_output_file: a new file beside it that
// takes the name once it is complete); the folders on a file's way are made the first time a file goes into them.

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// A buffer for the next file's bytes, one the writer is done with when there is one (so that a
// shot every frame reuses the same few buffers).
std::vector<std::uint8_t> take_output_buffer();

// Hands the bytes over to be written to `path` (`name` is how the script named it). When files
// are handed over faster than they can be written, waits until a few have been. False when an
// earlier file could not be written: `failed` then holds its name.
bool write_output(const std::string& path, const std::string& name, std::vector<std::uint8_t> bytes, std::string& failed);

// Waits until every file handed over is written. False when one could not be: `failed` holds
// the first one's name.
bool finish_output(std::string& failed);

}  // namespace headless
