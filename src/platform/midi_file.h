#pragma once
// Just enough of a Standard MIDI File to know whether it is sound and how long it plays: the
// time of its last event (every track's end included) under the file's tempo map.
#include <cstddef>
#include <cstdint>

// false when the data is not a well-formed MIDI file (format 0, 1 or 2).
bool midi_file_length_us(const uint8_t* data, size_t size, uint64_t& length_us);
