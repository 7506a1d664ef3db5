#include "dump/script.h"

#include <cctype>
#include <charconv>

#include "platform/content_hash.h"
#include "shell/stage_start.h"

namespace script {
namespace {

std::vector<std::string_view> split(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A whole decimal number, sign allowed, nothing else.
std::optional<std::int64_t> number(std::string_view word)
{
    std::int64_t value = 0;
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

bool before_start_only(Op op) { return op == Op::seed || op == Op::nosound || op == Op::nojoystick || op == Op::setting; }

namespace {

// The keys named by a word; letters, digits and F1 .. F12 are named by themselves.
constexpr struct {
    const char* name;
    int vk;
} NAMED_KEYS[] = {{"Left", 0x25}, {"Right", 0x27}, {"Up", 0x26}, {"Down", 0x28}, {"Space", 0x20}, {"Escape", 0x1B}, {"Return", 0x0D}, {"Tab", 0x09}, {"Backspace", 0x08}};
constexpr int VK_F1 = 0x70;

}  // namespace

const char* key_name(int vk)
{
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const function_keys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (const auto& k : NAMED_KEYS)
        if (k.vk == vk) return k.name;
    if (vk >= VK_F1 && vk < VK_F1 + 12) return function_keys[vk - VK_F1];
    if (vk >= 'A' && vk <= 'Z') return letters[vk - 'A'];
    if (vk >= '0' && vk <= '9') return digits[vk - '0'];
    return nullptr;
}

int key_code(std::string_view name)
{
    for (const auto& k : NAMED_KEYS)
        if (equal_ignoring_case(name, k.name)) return k.vk;
    // F1 .. F12
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        const auto n = number(name.substr(1));
        if (n && *n >= 1 && *n <= 12 && name[1] != '+') return VK_F1 + static_cast<int>(*n) - 1;
    }
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    return -1;
}

std::optional<Command> parse_line(std::string_view text, int line, std::optional<ScriptError>& error)
{
    const std::string_view body = trim(text);
    if (body.empty() || body.front() == '#') return std::nullopt;
    const auto words = split(body);
    const std::string_view op = words[0];
    Command cmd;
    cmd.line = line;
    auto fail = [&](std::string what) {
        error = ScriptError{line, std::move(what)};
        return std::nullopt;
    };
    auto want_args = [&](std::size_t n) { return words.size() == n + 1; };

    if (op == "step" || op == "wait") {
        if (!want_args(1)) return fail(std::string(op) + " takes one number of milliseconds");
        const auto ms = number(words[1]);
        if (op == "step") {
            if (!ms || *ms < 1 || *ms > 1000) return fail("step must be 1 to 1000 milliseconds, not '" + std::string(words[1]) + "'");
            cmd.op = Op::step;
        } else {
            if (!ms || *ms < 0 || *ms > 0x7FFFFFFF)
                return fail("wait must be 0 or more milliseconds, not '" + std::string(words[1]) + "'");
            cmd.op = Op::wait;
        }
        cmd.a = *ms;
        return cmd;
    }
    if (op == "down" || op == "up") {
        if (!want_args(1)) return fail(std::string(op) + " takes one key");
        const int vk = key_code(words[1]);
        if (vk < 0)
            return fail("unknown key '" + std::string(words[1]) +
                        "' (keys: Left Right Up Down Space Escape Return Tab Backspace F1-F12, A-Z, 0-9)");
        cmd.op = op == "down" ? Op::key_down : Op::key_up;
        cmd.a = vk;
        return cmd;
    }
    if (op == "joy") {
        if (!want_args(2) || (words[2] != "down" && words[2] != "up")) return fail("joy takes a button and 'down' or 'up'");
        if (words[1] == "back") {
            cmd.op = words[2] == "down" ? Op::joy_down : Op::joy_up;
            cmd.a = JOY_BACK_BUTTON;
            return cmd;
        }
        const auto n = number(words[1]);
        if (!n || *n < 1 || *n > 6) return fail("joystick button must be 1 to 6 or back, not '" + std::string(words[1]) + "'");
        cmd.op = words[2] == "down" ? Op::joy_down : Op::joy_up;
        cmd.a = *n;
        return cmd;
    }
    if (op == "stick") {
        if (!want_args(2)) return fail("stick takes two axis values");
        const auto x = number(words[1]);
        const auto y = number(words[2]);
        if (!x || !y || *x < 0 || *x > 65535 || *y < 0 || *y > 65535) return fail("stick axes must be 0 to 65535");
        cmd.op = Op::stick;
        cmd.a = *x;
        cmd.b = *y;
        return cmd;
    }
    if (op == "seed") {
        const auto n = want_args(1) ? number(words[1]) : std::nullopt;
        if (!n) return fail("seed takes one whole number");
        cmd.op = Op::seed;
        cmd.a = *n;
        return cmd;
    }
    if (op == "nosound" || op == "nojoystick") {
        if (!want_args(0)) return fail(std::string(op) + " takes nothing after it");
        cmd.op = op == "nosound" ? Op::nosound : Op::nojoystick;
        return cmd;
    }
    if (op == "deactivate" || op == "activate" || op == "close") {
        if (!want_args(0)) return fail(std::string(op) + " takes nothing after it");
        cmd.op = op == "deactivate" ? Op::deactivate : op == "activate" ? Op::activate
                                                                        : Op::close;
        return cmd;
    }
    if (op == "setting") {
        const std::string_view line_text = trim(body.substr(op.size()));
        if (line_text.find('=') == std::string_view::npos) return fail("setting takes a line of the settings file, NAME = VALUE");
        cmd.op = Op::setting;
        cmd.file = std::string(line_text);
        return cmd;
    }
    if (op == "dump" || op == "shot" || op == "final") {
        // The file is the rest of the line, so a name may hold blanks.
        const std::string_view file = trim(body.substr(op.size()));
        if (file.empty()) return fail(std::string(op) + " needs a file name");
        cmd.op = op == "dump" ? Op::dump : op == "shot" ? Op::shot
                                                        : Op::final_dump;
        cmd.file = std::string(file);
        return cmd;
    }
    if (op == "version") {
        const std::string_view version = trim(body.substr(op.size()));
        if (version.empty()) return fail("version needs the version that made the recording");
        cmd.op = Op::version;
        cmd.file = std::string(version);
        return cmd;
    }
    if (op == "data") {
        // data HASH NAME: the name is the rest of the line.
        const auto hash = words.size() >= 3 ? platform::hash_from_hex(words[1]) : std::nullopt;
        if (!hash) return fail("data takes a hash of 16 hex digits and a file name");
        cmd.op = Op::data;
        cmd.hash = *hash;
        cmd.file = std::string(trim(body.substr(body.find(words[1]) + words[1].size())));
        return cmd;
    }
    if (op == "checkfields") {
        cmd.op = Op::check_fields;
        for (std::size_t i = 1; i < words.size(); ++i) cmd.names.emplace_back(words[i]);
        return cmd;
    }
    if (op == "check") {
        // check PASS WHOLE FIELDS
        const char* const what = "check takes a pass (1 or more, or 'end'), a hash of 16 hex digits and the fields' hashes";
        if (!want_args(3)) return fail(what);
        // "end" is the state when the session ended; it counts as pass 0.
        const std::int64_t pass = words[1] == "end" ? 0 : number(words[1]).value_or(-1);
        const auto whole = platform::hash_from_hex(words[2]);
        const std::string_view fields = words[3];
        bool hex = fields == "-" || (!fields.empty() && fields.size() % 4 == 0);
        for (const char c : fields) hex = hex && (fields == "-" || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (pass < 0 || (pass == 0 && words[1] != "end") || pass > 0xFFFFFFFF || !whole || !hex) return fail(what);
        cmd.op = Op::check;
        cmd.a = pass;
        cmd.hash = *whole;
        cmd.file = fields == "-" ? std::string() : std::string(fields);
        return cmd;
    }
    if (op == "stage") {
        // As the command line's --stage: play begins on stage N of FILE instead of the title.
        if (!want_args(1)) return fail("stage takes one FILE or FILE:N");
        StageStart start;
        std::string what;
        if (!parse_stage_start(std::string(words[1]).c_str(), start, what)) return fail(what);
        cmd.op = Op::stage;
        cmd.file = std::string(words[1]);
        return cmd;
    }
    return fail("unknown command '" + std::string(op) + "'");
}

}  // namespace script
