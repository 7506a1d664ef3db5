// Picture files: 8-bit BMPs with the game palette as their colour table, and PNGs (for the
// program icons and for looking at the BMPs) written with stored deflate blocks.
#pragma once
#include <cstdint>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace assetgen {

std::vector<uint8_t> encode_bmp8(const Canvas& c, const std::array<Rgb, 256>& colours);
// Reads an uncompressed 8-bit BMP; throws SourceError on anything else.
Canvas decode_bmp8(const std::vector<uint8_t>& bytes, std::array<Rgb, 256>& colours);
// RGBA, 8 bits per channel, rows top to bottom.
std::vector<uint8_t> encode_png_rgba(int w, int h, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> canvas_to_rgba(const Canvas& c, const std::array<Rgb, 256>& colours, bool key_transparent);

}  // namespace assetgen
