// The palette as read from assets/palette.txt, with its entries reachable by name.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "util.h"

namespace assetgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class Palette {
public:
    static Palette load(const fs::path& file);

    const std::array<Rgb, 256>& colours() const { return colours_; }
    // The index of a named entry ("skin2", "sky7", "white"); throws for unknown names.
    uint8_t operator()(const std::string& name) const;
    // The entries NAME0, NAME1, ... of a ramp, dark to light.
    std::vector<uint8_t> ramp(const std::string& name) const;
    bool has(const std::string& name) const { return names_.count(name) != 0; }

private:
    std::array<Rgb, 256> colours_{};
    std::array<bool, 256> set_{};
    std::map<std::string, uint8_t> names_;
    void define(const std::string& name, int index, Rgb c, const std::string& where);
};

}  // namespace assetgen
