#include "pixel_art.h"

#include <algorithm>

namespace assetgen {

PixelArt PixelArt::load(const fs::path& folder, const Palette& palette) {
    PixelArt art;
    std::map<char, uint8_t> keys{{'.', 0}, {' ', 0}};
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        auto lines = split_lines(read_text(file));
        for (size_t n = 0; n < lines.size(); ++n) {
            std::string where = file.filename().string() + ":" + std::to_string(n + 1);
            const std::string& raw = lines[n];
            if (raw.rfind("key ", 0) == 0 && raw.size() > 6 && raw[5] == ' ') {
                // The key character may be anything, "#" included, so it is not split as a word.
                auto name = split_words(raw.substr(6));
                if (name.size() != 1) throw SourceError(where + ": key needs one colour name");
                keys[raw[4]] = palette(name[0]);
                continue;
            }
            auto w = split_words(raw);
            if (w.empty()) continue;
            if (w[0] == "sprite" && w.size() == 2) {
                std::vector<std::string> rows;
                while (n + 1 < lines.size() && !lines[n + 1].empty()) rows.push_back(lines[++n]);
                if (rows.empty()) throw SourceError(where + ": sprite without rows");
                size_t width = 0;
                for (auto& r : rows) width = std::max(width, r.size());
                Canvas c(int(width), int(rows.size()));
                for (size_t y = 0; y < rows.size(); ++y)
                    for (size_t x = 0; x < rows[y].size(); ++x) {
                        auto k = keys.find(rows[y][x]);
                        if (k == keys.end())
                            throw SourceError(where + ": sprite " + w[1] + " uses undefined key '" +
                                              std::string(1, rows[y][x]) + "'");
                        c.set(int(x), int(y), k->second);
                    }
                if (art.sprites_.count(w[1])) throw SourceError(where + ": sprite " + w[1] + " defined twice");
                art.sprites_[w[1]] = std::move(c);
            } else {
                throw SourceError(where + ": cannot read '" + lines[n] + "'");
            }
        }
    }
    return art;
}

const Canvas& PixelArt::get(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) throw SourceError("no pixel art named '" + name + "'");
    return it->second;
}

}  // namespace assetgen
