#include "platform/paths.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace platform {
namespace {

std::string program_folder_override;
std::string user_folder;   // empty, or a native folder ending in '/'

bool is_ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Windows folds case for the Latin letters; that is all the game's names need.
bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The entry of folder that matches name: the exact spelling if it exists, else the first
// case-insensitive match in name order, else nothing.
std::string match_in_folder(const std::string& folder, const std::string& name) {
    const std::string base = folder.empty() ? std::string(".") : folder;
    if (exists(base + "/" + name)) return name;
    DIR* dir = opendir(base.c_str());
    if (!dir) return {};
    std::vector<std::string> matches;
    while (dirent* entry = readdir(dir)) {
        if (same_name_ignoring_case(entry->d_name, name)) matches.emplace_back(entry->d_name);
    }
    closedir(dir);
    if (matches.empty()) return {};
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

}  // namespace

namespace {

// The native path of data_path taken from base (a native folder ending in '/', or empty for
// the working folder).
std::string resolve_from(const std::string& base, std::string_view data_path) {
    // Names on disk are UTF-8; data files hold code page 932.
    std::string path = is_ascii(data_path) ? std::string(data_path) : cp932_to_utf8(data_path);
    std::string out = base;
    std::size_t i = 0;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        out = "/";
        i = 1;
    }
    bool matching = true;   // stop looking once a component is missing
    while (i <= path.size()) {
        std::size_t j = path.find_first_of("/\\", i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        i = j + 1;
        if (part.empty() || (part == "." && !base.empty())) continue;
        std::string folder = out;
        if (!folder.empty() && folder != "/") folder.pop_back();
        if (matching && part != "." && part != "..") {
            std::string found = match_in_folder(folder, part);
            if (found.empty()) matching = false;
            else part = found;
        }
        out += part;
        if (i <= path.size()) out += '/';
    }
    if (out.empty()) return ".";
    return out;
}

bool is_relative(std::string_view data_path) {
    return !data_path.empty() && data_path[0] != '/' && data_path[0] != '\\';
}

}  // namespace

std::string resolve_path(std::string_view data_path) { return resolve_from({}, data_path); }

std::FILE* open_file(std::string_view data_path, const char* mode) {
    if (!user_folder.empty() && is_relative(data_path)) {
        if (mode[0] != 'r' || std::string_view(mode).find('+') != std::string_view::npos)
            return std::fopen(resolve_from(user_folder, data_path).c_str(), mode);
        if (std::FILE* mine = std::fopen(resolve_from(user_folder, data_path).c_str(), mode)) return mine;
    }
    return std::fopen(resolve_path(data_path).c_str(), mode);
}

std::string output_path(std::string_view data_path) {
    if (!user_folder.empty() && is_relative(data_path)) return resolve_from(user_folder, data_path);
    return std::string(data_path);
}

void set_user_folder(const std::string& folder) {
    user_folder = folder;
    if (!user_folder.empty() && user_folder.back() != '/') user_folder += '/';
}

std::string user_folder_in_use() { return user_folder; }

bool set_working_folder(std::string_view data_path) { return chdir(resolve_path(data_path).c_str()) == 0; }

bool enter_native_folder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

std::string working_folder() {
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer)) return "./";
    std::string s(buffer);
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string executable_folder() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return working_folder();
    std::string s(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = s.rfind('/');
    return slash == std::string::npos ? working_folder() : s.substr(0, slash + 1);
}

std::string program_folder() {
    return program_folder_override.empty() ? executable_folder() : program_folder_override;
}

void set_program_folder(const std::string& folder) {
    program_folder_override = folder;
    if (!program_folder_override.empty() && program_folder_override.back() != '/') program_folder_override += '/';
}

}  // namespace platform
