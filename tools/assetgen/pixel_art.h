// Pixel art kept as text: one character per pixel, with keys that name palette colours.
//
//   key K skin2        the character K stands for the palette entry "skin2" ("." is clear)
//   sprite NAME        the rows that follow, up to an empty line, are the picture NAME
#pragma once
#include <map>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace assetgen {

class PixelArt {
public:
    // Reads every *.txt file in the folder, in name order.
    static PixelArt load(const fs::path& folder, const Palette& palette);
    const Canvas& get(const std::string& name) const;
    bool has(const std::string& name) const { return sprites_.count(name) != 0; }

private:
    std::map<std::string, Canvas> sprites_;
};

}  // namespace assetgen
