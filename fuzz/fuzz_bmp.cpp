// Feeds arbitrary bytes to the BMP decoder and copies what decodes into a small surface.

#include <cstddef>
#include <cstdint>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::Image image;
    if (!platform::bmp_decode({data, size}, image)) return 0;
    static platform::PaletteEntry palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7), 0};
    platform::Surface surface(64, 48);
    platform::image_copy_to_surface(image, surface, 80, 40, palette);
    return 0;
}
