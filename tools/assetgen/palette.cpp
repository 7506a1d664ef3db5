#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace assetgen {

static Rgb parse_rgb(const std::string& s, const std::string& where) {
    int r, g, b;
    char tail;
    if (std::sscanf(s.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) != 3 || r < 0 || g < 0 || b < 0 || r > 255 ||
        g > 255 || b > 255)
        throw SourceError(where + ": bad colour '" + s + "'");
    return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
}

void Palette::define(const std::string& name, int index, Rgb c, const std::string& where) {
    if (index < 0 || index > 255) throw SourceError(where + ": index out of range");
    if (set_[size_t(index)]) throw SourceError(where + ": index " + std::to_string(index) + " defined twice");
    if (names_.count(name)) throw SourceError(where + ": name " + name + " defined twice");
    colours_[size_t(index)] = c;
    set_[size_t(index)] = true;
    names_[name] = uint8_t(index);
}

Palette Palette::load(const fs::path& file) {
    Palette p;
    auto lines = split_lines(read_text(file));
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string where = file.filename().string() + ":" + std::to_string(n + 1);
        auto w = split_words(lines[n]);
        if (w.empty()) continue;
        if (w[0] == "colour" && w.size() == 4) {
            p.define(w[1], std::stoi(w[2]), parse_rgb(w[3], where), where);
        } else if (w[0] == "shades" && w.size() >= 4) {
            int first = std::stoi(w[2]);
            for (size_t i = 3; i < w.size(); ++i)
                p.define(w[1] + std::to_string(i - 3), first + int(i - 3), parse_rgb(w[i], where), where);
        } else if (w[0] == "gradient" && w.size() == 6) {
            int first = std::stoi(w[2]), count = std::stoi(w[3]);
            Rgb a = parse_rgb(w[4], where), b = parse_rgb(w[5], where);
            for (int i = 0; i < count; ++i) {
                double t = count > 1 ? double(i) / (count - 1) : 0.0;
                auto mix = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
                p.define(w[1] + std::to_string(i), first + i, Rgb{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)}, where);
            }
        } else if (w[0] == "flash" && w.size() == 5) {
            int first = std::stoi(w[1]), last = std::stoi(w[2]), offset = std::stoi(w[3]);
            double amount = std::stod(w[4]);
            for (int i = first; i <= last; ++i) {
                if (!p.set_[size_t(i)]) throw SourceError(where + ": flash of undefined index");
                Rgb c = p.colours_[size_t(i)];
                auto lift = [amount](uint8_t v) { return uint8_t(std::lround(v + (255 - v) * amount)); };
                std::string base;
                for (auto& [name, idx] : p.names_)
                    if (idx == i) base = name;
                p.define(base + "_flash", i + offset, Rgb{lift(c.r), lift(c.g), lift(c.b)}, where);
            }
        } else {
            throw SourceError(where + ": cannot read '" + lines[n] + "'");
        }
    }
    // Unset entries get distinct dark filler colours so the table stays free of duplicates.
    for (int i = 0; i < 256; ++i)
        if (!p.set_[size_t(i)]) {
            p.colours_[size_t(i)] = Rgb{uint8_t(40 + i % 7), uint8_t(30 + i % 11), uint8_t(50 + i % 13)};
            p.set_[size_t(i)] = true;
        }
    // A picture keeps its indices through the nearest-colour load only if all colours differ;
    // nudge any duplicate by one step until it is unique.
    std::set<uint32_t> seen;
    for (int i = 0; i < 256; ++i) {
        Rgb& c = p.colours_[size_t(i)];
        auto key = [&c] { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; };
        while (seen.count(key())) c.b = uint8_t(c.b < 255 ? c.b + 1 : c.b - 1);
        seen.insert(key());
    }
    return p;
}

uint8_t Palette::operator()(const std::string& name) const {
    auto it = names_.find(name);
    if (it == names_.end()) throw SourceError("unknown palette colour '" + name + "'");
    return it->second;
}

std::vector<uint8_t> Palette::ramp(const std::string& name) const {
    std::vector<uint8_t> out;
    for (int i = 0;; ++i) {
        auto it = names_.find(name + std::to_string(i));
        if (it == names_.end()) break;
        out.push_back(it->second);
    }
    if (out.empty()) throw SourceError("unknown palette ramp '" + name + "'");
    return out;
}

}  // namespace assetgen
