#pragma once
// BMP pictures: decoding and copying into 8-bit surfaces through a palette.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// A decoded picture, top row first. Indexed pictures (1, 4, 8 bits) keep their indices and
// colour table; the others are held as 0x00RRGGBB.
struct Image {
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<std::uint8_t> indices;  // width * height when indexed
    std::vector<PaletteEntry> table;  // the colour table when indexed
    std::vector<std::uint32_t> rgb;  // width * height when not indexed
};

// Decodes a whole BMP file's bytes. Returns false for anything malformed: a bad header,
// an absurd size, an unsupported depth or compression, data cut short.
bool bmp_decode(std::span<const std::uint8_t> bytes, Image& out);

// How many bytes from the start of a BMP file hold the picture, as its headers (the first
// bytes of the file, up to 138 of them) say; 0 when they describe no picture that is taken.
std::size_t bmp_stored_size(std::span<const std::uint8_t> head);

// Reads and decodes a BMP file (a native path; only a regular file), reading no further than
// its headers say the picture reaches.
bool bmp_load_file(const std::string& path, Image& out);

// Copies the picture's top-left width x height corner into the surface's top-left corner,
// each colour becoming the nearest palette entry; a table colour equal to the palette entry
// of its own index keeps that index. What lies outside the picture or the surface is left
// alone. Fails on a lost or locked surface.
bool image_copy_to_surface(const Image& image, Surface& dst, int width, int height, const PaletteEntry* palette);

}  // namespace platform
