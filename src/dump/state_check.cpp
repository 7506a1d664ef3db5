#include "dump/state_check.h"

#include <charconv>
#include <cstdio>

#include "core/game_state.h"

#include "dump/dump.h"
#include "platform/content_hash.h"
#include "platform/paths.h"

namespace dump {
namespace {

// The top-level members of a JSON object: each name and its value's text.
std::vector<std::pair<std::string, std::string_view>> top_level_members(std::string_view json)
{
    std::vector<std::pair<std::string, std::string_view>> members;
    std::size_t i = json.find('{');
    if (i == std::string_view::npos) return members;
    ++i;
    while (i < json.size()) {
        const std::size_t name_start = json.find('"', i);
        if (name_start == std::string_view::npos) break;
        const std::size_t name_end = json.find('"', name_start + 1);
        const std::size_t colon = name_end == std::string_view::npos ? name_end : json.find(':', name_end);
        if (colon == std::string_view::npos) break;
        // The value runs to the comma or brace that closes it at this depth.
        int depth = 0;
        bool in_string = false;
        std::size_t j = colon + 1;
        for (; j < json.size(); ++j) {
            const char c = json[j];
            if (in_string) {
                if (c == '\\')
                    ++j;
                else if (c == '"')
                    in_string = false;
                continue;
            }
            if (c == '"') in_string = true;
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') {
                if (depth == 0) break;
                --depth;
            }
            if (c == ',' && depth == 0) break;
        }
        members.emplace_back(std::string(json.substr(name_start + 1, name_end - name_start - 1)), json.substr(colon + 1, j - colon - 1));
        i = j + 1;
    }
    return members;
}

std::string without(std::string_view text, std::string_view folder)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = folder.empty() ? std::string_view::npos : text.find(folder, i);
        if (at == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, at - i));
        i = at + folder.size();
    }
    return out;
}

// The whole numbers of an object's members, in order ({"slot":0,"x":32,...}), up to `count`.
int member_numbers(std::string_view object, long long* out, int count)
{
    int n = 0;
    for (std::size_t i = object.find(':'); i != std::string_view::npos && n < count; i = object.find(':', i + 1)) {
        const char* begin = object.data() + i + 1;
        const auto [end, ec] = std::from_chars(begin, object.data() + object.size(), out[n]);
        if (ec != std::errc()) return n;
        ++n;
        i = static_cast<std::size_t>(end - object.data()) - 1;
    }
    return n;
}

// The map objects as play has changed them. One that still lies where the stage file put it,
// as it was, is the file's and not play's (the data check names a file that differs), so
// only the others count, each by its place in the file rather than its slot: a map cell
// changed in the file then parts a replay only once play meets it.
std::string changed_map_objects(std::string_view text)
{
    std::string out;
    int stage = -1;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            if (++depth == 2) ++stage;
            continue;
        }
        if (text[i] == ']') {
            --depth;
            continue;
        }
        if (text[i] != '{') continue;
        const std::size_t end = text.find('}', i);
        if (end == std::string_view::npos) break;
        const std::string_view object = text.substr(i, end - i);
        i = end;
        // slot, x, home_x, y, home_y, kind, home_kind, state: as the map objects are written
        long long v[8];
        if (member_numbers(object, v, 8) != 8) {
            out += std::string(object) + ";";
            continue;
        }
        if (v[1] == v[2] && v[3] == v[4] && v[5] == v[6] && v[7] == 0) continue;
        for (const int k : {2, 4, 6, 1, 3, 5, 7}) out += std::to_string(v[k]) + ",";
        out += std::to_string(stage) + ";";
    }
    return out;
}

}  // namespace

const char* program_version() { return PIPOLA_VERSION; }

bool CheckCadence::due_after_pass()
{
    if (started_ && last_frame_time != stamp_) ++frames_;
    started_ = true;
    stamp_ = last_frame_time;
    if (frames_ < CHECK_EVERY_FRAMES) return false;
    frames_ = 0;
    return true;
}

StateCheck check_of_dump(std::string_view json, std::string_view folder)
{
    StateCheck check;
    std::uint64_t whole = platform::HASH_START;
    for (const auto& [name, value] : top_level_members(json)) {
        const std::string text = name == "map_objs" ? changed_map_objects(value) : without(value, folder);
        const std::uint64_t h = platform::hash_bytes(text);
        check.names.push_back(name);
        check.fields.push_back(static_cast<std::uint16_t>(h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48)));
        whole = platform::hash_bytes(name, whole);
        whole = platform::hash_bytes(text, whole);
    }
    check.whole = whole;
    return check;
}

StateCheck check_state() { return check_of_dump(peek_state(), platform::program_folder()); }

std::string check_fields_line(const StateCheck& check)
{
    std::string line = "checkfields";
    for (const std::string& name : check.names) line += " " + name;
    return line;
}

std::string data_file_line(const std::string& name, std::uint64_t hash) { return "data " + platform::hash_hex(hash) + " " + name; }

std::string field_hashes_hex(const StateCheck& check)
{
    std::string hex;
    for (const std::uint16_t f : check.fields) {
        char text[5];
        std::snprintf(text, sizeof text, "%04x", f);
        hex += text;
    }
    return hex.empty() ? "-" : hex;
}

std::string check_line(std::uint32_t pass, const StateCheck& check)
{
    return "check " + std::to_string(pass) + " " + platform::hash_hex(check.whole) + " " + field_hashes_hex(check);
}

std::string end_check_line(const StateCheck& check)
{
    return "check end " + platform::hash_hex(check.whole) + " " + field_hashes_hex(check);
}

std::vector<std::string> differing_fields(const std::vector<std::string>& recorded_names, std::string_view recorded_hex,
                                          const StateCheck& now)
{
    std::vector<std::string> differ;
    const std::string now_hex = field_hashes_hex(now);
    auto recorded_hash = [&](std::size_t i) { return 4 * i + 4 <= recorded_hex.size() ? recorded_hex.substr(4 * i, 4) : std::string_view(); };
    for (std::size_t i = 0; i < recorded_names.size(); ++i) {
        std::string_view mine;
        for (std::size_t k = 0; k < now.names.size(); ++k)
            if (now.names[k] == recorded_names[i]) mine = std::string_view(now_hex).substr(4 * k, 4);
        if (mine.empty() || mine != recorded_hash(i)) differ.push_back(recorded_names[i]);
    }
    for (const std::string& name : now.names) {
        bool recorded = false;
        for (const std::string& r : recorded_names) recorded = recorded || r == name;
        if (!recorded) differ.push_back(name);
    }
    return differ;
}

}  // namespace dump
