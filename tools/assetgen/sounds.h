// Sound effects synthesized from the short descriptions in assets/sounds.txt, and the MIDI
// songs written from the note data in assets/songs/.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "util.h"

namespace assetgen {

// name -> 16-bit mono PCM wave file bytes
std::map<std::string, std::vector<uint8_t>> build_sounds(const fs::path& description);
// One song source file -> a standard MIDI file (format 1).
std::vector<uint8_t> build_song(const fs::path& source, double* seconds = nullptr);
// Parses "C4", "F#5", "Bb3" into a MIDI key number; -1 when it is not a note.
int note_number(const std::string& name);

}  // namespace assetgen
