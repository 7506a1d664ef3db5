#include "asset_readers.h"

#include <sstream>

namespace asset_check {

StageFile read_stage_file(const fs::path& p)
{
    StageFile f;
    auto bytes = read_bytes(p);
    f.raw.assign(bytes.begin(), bytes.end());
    std::string text;
    for (char c : f.raw)
        if (c != '\r') text += c;
    std::istringstream in(text);
    std::string token;
    if (!(in >> token) || token != "PIPOLA-STAGE-VER_1.00") return f;
    f.magic = true;
    in >> f.lives;
    for (int s = 0; s < 20; ++s) {
        StageInfo st;
        if (!(in >> st.title)) return f;
        if (st.title == "end") {
            f.has_end = true;
            in >> f.ending;
            return f;
        }
        in >> st.music >> st.bg_upper >> st.bg_lower >> st.gravity;
        for (int r = 0; r < 90; ++r) {
            std::string line;
            if (!std::getline(in, line)) break;
            if (!line.empty() && line[0] == '@') {
                st.map_closed = true;
                break;
            }
            st.rows.push_back(line);
        }
        f.stages.push_back(st);
    }
    return f;
}

}  // namespace asset_check
