#pragma once
// Screenshots of pipola-headless: the screen as an uncompressed 8-bit BMP with the display
// palette as its colour table.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace headless {

// The picture as a BMP file's bytes, written into `out` (whose storage is reused); rows of a
// null `pixels` are black.
void encode_bmp8(std::vector<std::uint8_t>& out, int width, int height, const std::uint8_t* pixels, int pitch,
                 const platform::PaletteEntry* palette);

std::vector<std::uint8_t> encode_bmp8(int width, int height, const std::uint8_t* pixels, int pitch,
                                      const platform::PaletteEntry* palette);

}  // namespace headless
