#include "dump/state_check.h"

#include <cstdio>
#include <cstdlib>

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

// A whole number that follows "name": in an object's text, or nothing.
std::optional<long long> member_number(std::string_view object, std::string_view name)
{
    const std::string key = "\"" + std::string(name) + "\":";
    const std::size_t at = object.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return std::strtoll(std::string(object.substr(at + key.size(), 24)).c_str(), nullptr, 10);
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
        const auto x = member_number(object, "x"), home_x = member_number(object, "home_x");
        const auto y = member_number(object, "y"), home_y = member_number(object, "home_y");
        const auto kind = member_number(object, "kind"), home_kind = member_number(object, "home_kind");
        const auto state = member_number(object, "state");
        if (x == home_x && y == home_y && kind == home_kind && state.value_or(0) == 0) continue;
        out += std::to_string(stage) + ":" + std::to_string(home_x.value_or(0)) + "," + std::to_string(home_y.value_or(0)) + "," +
               std::to_string(home_kind.value_or(0)) + ">" + std::to_string(x.value_or(0)) + "," + std::to_string(y.value_or(0)) +
               "," + std::to_string(kind.value_or(0)) + "," + std::to_string(state.value_or(0)) + ";";
    }
    return out;
}

}  // namespace

const char* program_version() { return PIPOLA_VERSION; }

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
