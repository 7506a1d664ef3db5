#include "core/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/keyboard.h"

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

const ControlInfo CONTROLS[CONTROL_COUNT] = {
    {"key_left", platform::VK_LEFT, "Left", "walk left; menus"},
    {"key_right", platform::VK_RIGHT, "Right", "walk right; menus"},
    {"key_up", platform::VK_UP, "Up", "up in menus"},
    {"key_down", platform::VK_DOWN, "Down", "down in menus"},
    {"key_confirm", 'Z', "Z", "confirm in menus; fire in play (hold to charge)"},
    {"key_jump", 'X', "X", "jump (hold for higher)"},
    {"key_dash", 'C', "C", "dash while held"},
    {"key_pause", 'A', "A", "pause"},
    {"key_switch", platform::VK_SPACE, "Space", "switch character"},
    {"key_back", platform::VK_ESCAPE, "Escape", "back to the title"},
};

const char* const DEFAULT_PAD_BUTTONS[GAME_BUTTONS] = {"a", "b", "x", "y", "leftshoulder", "rightshoulder"};
const char* const PAD_BUTTON_USE[GAME_BUTTONS] = {"jump", "fire, confirm in menus", "pause, switch character", "dash", "unused", "unused"};

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool read_int(std::string_view text, int min, int max, int& out)
{
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool read_bool(std::string_view text, bool& out)
{
    const std::string v = lower(text);
    if (v == "yes" || v == "on" || v == "true" || v == "1") return out = true, true;
    if (v == "no" || v == "off" || v == "false" || v == "0") return out = false, true;
    return false;
}

// A comma-separated list of scancode names; false when one of them is unknown.
bool read_keys(std::string_view text, const SettingsNames& names, std::vector<int>& out, std::string& bad)
{
    std::vector<int> keys;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string name(trim(text.substr(0, comma)));
        const int sc = name.empty() ? -1 : names.scancode(name.c_str());
        if (sc < 0) {
            bad = name;
            return false;
        }
        if (std::find(keys.begin(), keys.end(), sc) == keys.end()) keys.push_back(sc);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = keys;
    return true;
}

std::string printable(std::string_view s)
{
    std::string out;
    for (char c : s.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (s.size() > 40) out += "...";
    return out;
}

}  // namespace

const ControlInfo& control_info(int control) { return CONTROLS[control]; }

Settings default_settings(const SettingsNames& names)
{
    Settings s;
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        std::string unused;
        read_keys(CONTROLS[c].default_keys, names, s.keys[static_cast<std::size_t>(c)], unused);
    }
    for (int b = 0; b < GAME_BUTTONS; ++b) s.pad_buttons[static_cast<std::size_t>(b)] = names.pad_button(DEFAULT_PAD_BUTTONS[b]);
    return s;
}

Settings parse_settings(std::string_view text, const SettingsNames& names, std::vector<SettingsProblem>& problems)
{
    Settings s = default_settings(names);
    const Settings defaults = s;
    std::array<int, CONTROL_COUNT> set_on_line{};
    std::vector<std::pair<std::string, int>> given;  // each setting applied, with its line
    if (text.substr(0, 3) == UTF8_BOM) text.remove_prefix(3);
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t eol = text.find('\n');
        std::string_view body = trim(text.substr(0, eol));
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (body.empty() || body.front() == '#' || body.front() == ';') continue;
        auto problem = [&](const std::string& what) { problems.push_back({line, what}); };

        const std::size_t eq = body.find('=');
        if (eq == std::string_view::npos) {
            problem("not a 'key = value' line: '" + printable(body) + "'; ignored");
            continue;
        }
        const std::string key = lower(trim(body.substr(0, eq)));
        std::string_view value = body.substr(eq + 1);
        // A comment may follow the value after a blank.
        for (std::size_t i = 1; i < value.size(); ++i)
            if (value[i] == '#' && std::isspace(static_cast<unsigned char>(value[i - 1]))) {
                value = value.substr(0, i);
                break;
            }
        value = trim(value);
        auto bad_value = [&](const std::string& expected, const std::string& fallback) {
            problem(key + " must be " + expected + ", not '" + printable(value) + "'; using " + fallback);
        };
        // Called once the line's value is taken: a setting given earlier is now overruled.
        auto applied = [&] {
            for (auto& [name, earlier] : given)
                if (name == key) {
                    problem(key + " is given twice: this line wins over line " + std::to_string(earlier));
                    earlier = line;
                    return;
                }
            given.emplace_back(key, line);
        };

        if (key == "fullscreen" || key == "vsync" || key == "show_fps") {
            bool& target = key == "fullscreen" ? s.fullscreen : key == "vsync" ? s.vsync
                                                                               : s.show_fps;
            if (!read_bool(value, target))
                bad_value("yes or no", target ? "yes" : "no");
            else
                applied();
        } else if (key == "window_scale") {
            if (!read_int(value, MIN_WINDOW_SCALE, MAX_WINDOW_SCALE, s.window_scale))
                bad_value("a whole number from 1 to 8", std::to_string(s.window_scale));
            else
                applied();
        } else if (key == "music_volume" || key == "effects_volume") {
            int& target = key == "music_volume" ? s.music_volume : s.effects_volume;
            if (!read_int(value, 0, 100, target))
                bad_value("a whole number from 0 to 100", std::to_string(target));
            else
                applied();
        } else if (key.rfind("key_", 0) == 0) {
            int control = -1;
            for (int c = 0; c < CONTROL_COUNT; ++c)
                if (key == CONTROLS[c].key) control = c;
            if (control < 0) {
                problem("unknown setting '" + printable(key) + "'; ignored");
                continue;
            }
            const auto index = static_cast<std::size_t>(control);
            std::vector<int> keys;
            std::string bad;
            if (!read_keys(value, names, keys, bad)) {
                problem(key + ": no key is called '" + printable(bad) + "'; using " + CONTROLS[control].default_keys);
                s.keys[index] = defaults.keys[index];
                continue;
            }
            if (set_on_line[index] != 0) {
                // Given again: the earlier line's keys no longer count against this one.
                s.keys[index] = defaults.keys[index];
                set_on_line[index] = 0;
            }
            // A key position gives one control only: the later line loses its clash.
            std::string clash;
            for (int other = 0; other < CONTROL_COUNT && clash.empty(); ++other) {
                if (other == control || set_on_line[static_cast<std::size_t>(other)] == 0) continue;
                for (int sc : keys)
                    if (std::count(s.keys[static_cast<std::size_t>(other)].begin(), s.keys[static_cast<std::size_t>(other)].end(), sc))
                        clash = CONTROLS[other].key;
            }
            if (!clash.empty()) {
                problem(key + ": a key given is already " + clash + "; using " + CONTROLS[control].default_keys);
                continue;
            }
            s.keys[index] = keys;
            set_on_line[index] = line;
            applied();
        } else if (key.rfind("pad_button_", 0) == 0) {
            int n = 0;
            if (!read_int(std::string_view(key).substr(11), 1, GAME_BUTTONS, n)) {
                problem("unknown setting '" + printable(key) + "'; ignored");
                continue;
            }
            const std::string name(value);
            const int button = name.empty() ? -1 : names.pad_button(name.c_str());
            if (button < 0) {
                problem(key + ": no gamepad button is called '" + printable(value) + "'; using " + DEFAULT_PAD_BUTTONS[n - 1]);
                continue;
            }
            s.pad_buttons[static_cast<std::size_t>(n - 1)] = button;
            applied();
        } else {
            problem("unknown setting '" + printable(key) + "'; ignored");
        }
    }
    // Keys a changed control took from one left at its defaults are the changed control's.
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        auto& keys = s.keys[static_cast<std::size_t>(c)];
        if (set_on_line[static_cast<std::size_t>(c)] != 0) continue;
        for (int other = 0; other < CONTROL_COUNT; ++other) {
            if (set_on_line[static_cast<std::size_t>(other)] == 0) continue;
            const auto& taken = s.keys[static_cast<std::size_t>(other)];
            const std::size_t before = keys.size();
            keys.erase(std::remove_if(keys.begin(), keys.end(), [&](int sc) { return std::count(taken.begin(), taken.end(), sc) > 0; }),
                       keys.end());
            if (before > 0 && keys.empty())
                problems.push_back({set_on_line[static_cast<std::size_t>(other)],
                                    std::string(CONTROLS[c].key) + " has no key left: " + CONTROLS[other].key +
                                        " took its default; give it another"});
        }
    }
    return s;
}

std::vector<std::pair<int, int>> changed_key_bindings(const Settings& settings, const Settings& defaults)
{
    std::vector<std::pair<int, int>> bindings;
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        const auto index = static_cast<std::size_t>(c);
        if (settings.keys[index] == defaults.keys[index]) continue;
        for (int scancode : settings.keys[index]) bindings.emplace_back(scancode, control_info(c).vk);
    }
    return bindings;
}

std::string default_settings_text()
{
    std::string t =
        "# pipola settings. Lines are \"key = value\"; a line starting with # is a comment.\n"
        "# This file was written with the defaults; the game reads it at start, and its options\n"
        "# screen (F1 on the title) writes your changes into it, keeping your comments and any\n"
        "# line it does not know. Delete it to get the defaults back.\n"
        "\n"
        "# Start full screen (yes) or in a window (no); Alt+Enter switches while playing.\n"
        "fullscreen = yes\n"
        "# The window's size: 640 x 480 times this (1 to 8; smaller if the screen is smaller).\n"
        "window_scale = 2\n"
        "# Wait for the screen's refresh when showing a frame (yes or no).\n"
        "vsync = yes\n"
        "\n"
        "# Volumes, 0 (silent) to 100 (full).\n"
        "music_volume = 100\n"
        "effects_volume = 100\n"
        "\n"
        "# Show the frame counter (pictures shown in the last second) in the corner of play.\n"
        "show_fps = yes\n"
        "\n"
        "# Keys, by their place on the keyboard: the names are those of a US keyboard (SDL's\n"
        "# scancode names: A-Z, 0-9, Left, Right, Up, Down, Space, Return, Escape, Tab,\n"
        "# Left Shift, Right Ctrl, Keypad 8, F1, ...), so a key you change sits in the same\n"
        "# place on any layout. Left as they are, the letter keys follow the letters printed on\n"
        "# your keyboard (by place only where it has no Latin letters).\n"
        "# Several keys may share a control: \"key_jump = X, Up\". A key serves one control.\n";
    for (const ControlInfo& c : CONTROLS) t += std::string(c.key) + " = " + c.default_keys + "   # " + c.what + "\n";
    t += "\n"
         "# Gamepad buttons for the game's buttons 1 to 6, by SDL's names: a b x y back guide\n"
         "# start leftstick rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright.\n";
    for (int b = 0; b < GAME_BUTTONS; ++b)
        t += "pad_button_" + std::to_string(b + 1) + " = " + DEFAULT_PAD_BUTTONS[b] + "   # " + PAD_BUTTON_USE[b] + "\n";
    return t;
}

namespace {

std::string key_names_text(const std::vector<int>& keys, const SettingsNames& names)
{
    std::string out;
    for (int sc : keys) {
        const char* name = names.scancode_name(sc);
        if (!*name) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// Every setting's key and the value it is written with ("" when it has none to write).
std::vector<std::pair<std::string, std::string>> setting_values(const Settings& s, const SettingsNames& names)
{
    auto yes_no = [](bool b) { return std::string(b ? "yes" : "no"); };
    std::vector<std::pair<std::string, std::string>> v = {
        {"fullscreen", yes_no(s.fullscreen)},
        {"window_scale", std::to_string(s.window_scale)},
        {"vsync", yes_no(s.vsync)},
        {"music_volume", std::to_string(s.music_volume)},
        {"effects_volume", std::to_string(s.effects_volume)},
        {"show_fps", yes_no(s.show_fps)},
    };
    for (int c = 0; c < CONTROL_COUNT; ++c)
        v.emplace_back(CONTROLS[c].key, key_names_text(s.keys[static_cast<std::size_t>(c)], names));
    for (int b = 0; b < GAME_BUTTONS; ++b)
        v.emplace_back("pad_button_" + std::to_string(b + 1), names.pad_button_name(s.pad_buttons[static_cast<std::size_t>(b)]));
    return v;
}

}  // namespace

std::string settings_text_with(std::string_view text, const Settings& settings, const SettingsNames& names)
{
    const bool bom = text.substr(0, 3) == UTF8_BOM;
    if (bom) text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        lines.emplace_back(text.substr(0, eol));
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    }
    // The line each setting was last given on.
    auto key_of = [](const std::string& line) {
        const std::string_view body = trim(line);
        if (body.empty() || body.front() == '#' || body.front() == ';') return std::string();
        const std::size_t eq = body.find('=');
        return eq == std::string_view::npos ? std::string() : lower(trim(body.substr(0, eq)));
    };
    std::vector<std::string> added;
    for (const auto& [key, value] : setting_values(settings, names)) {
        if (value.empty()) continue;
        std::size_t found = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (key_of(lines[i]) == key) found = i;
        if (found == lines.size()) {
            added.push_back(key + " = " + value);
            continue;
        }
        std::string& line = lines[found];
        const std::size_t eq = line.find('=');
        // The value starts after the blanks that follow '='; a comment after a blank stays.
        std::size_t start = eq + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        std::size_t end = line.size();
        for (std::size_t i = start + 1; i < line.size(); ++i)
            if (line[i] == '#' && std::isspace(static_cast<unsigned char>(line[i - 1]))) {
                end = i;
                while (end > start && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
                break;
            }
        if (start == eq + 1) line.insert(eq + 1, " "), ++start, ++end;
        line.replace(start, end - start, value);
    }
    std::string out = bom ? std::string(UTF8_BOM) : std::string();
    for (const std::string& line : lines) out += line + "\n";
    for (const std::string& line : added) out += line + "\n";
    return out;
}
