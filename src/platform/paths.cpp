#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace platform {
namespace {

std::string program_folder_override;
std::string user_folder;  // empty, or a native folder ending in '/'

bool is_ascii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Windows folds case for the Latin letters; that is all the game's names need.
bool same_name_ignoring_case(std::string_view a, std::string_view b)
{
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
std::string match_in_folder(const std::string& folder, const std::string& name)
{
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

// Matches the components of a name (already native text) one by one below base.
std::string match_components(const std::string& base, const std::string& name)
{
    std::string out = base;
    std::size_t i = 0;
    if (base.empty() && !name.empty() && (name[0] == '/' || name[0] == '\\')) {
        out.assign(1, '/');  // a literal here sets off a false GCC 12 -Wrestrict warning
        i = 1;
    }
    bool matching = true;  // stop looking once a component is missing
    while (i <= name.size()) {
        std::size_t j = name.find_first_of("/\\", i);
        if (j == std::string::npos) j = name.size();
        std::string part = name.substr(i, j - i);
        i = j + 1;
        if (part.empty() || (part == "." && !base.empty())) continue;
        std::string folder = out;
        if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (matching && part != "." && part != "..") {
            std::string found = match_in_folder(folder, part);
            if (found.empty())
                matching = false;
            else
                part = found;
        }
        if (!out.empty() && out.back() != '/') out += '/';
        out += part;
        if (i <= name.size()) out += '/';
    }
    if (out.empty()) return ".";
    return out;
}

// Names on disk are UTF-8; names in data files are code page 932.
std::string native_name(std::string_view data_name)
{
    return is_ascii(data_name) ? std::string(data_name) : cp932_to_utf8(data_name);
}

bool native_name_stays_inside(const std::string& name)
{
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
    std::size_t i = 0;
    while (i <= name.size()) {
        std::size_t j = name.find_first_of("/\\", i);
        if (j == std::string::npos) j = name.size();
        if (name.compare(i, j - i, "..") == 0) return false;
        i = j + 1;
    }
    return true;
}

}  // namespace

bool name_stays_inside(std::string_view data_name) { return native_name_stays_inside(native_name(data_name)); }

std::string resolve_path(const DataPath& path)
{
    // The name is split only once decoded: a two-byte character may end in the byte of '\\'.
    const std::string name = native_name(path.name);
    if (!native_name_stays_inside(name)) return {};
    return match_components(path.folder, name);
}

std::string resolve_path(std::string_view data_path) { return match_components({}, native_name(data_path)); }

namespace {

bool is_relative(std::string_view data_path)
{
    return !data_path.empty() && data_path[0] != '/' && data_path[0] != '\\';
}

// The native path of a data path inside the user folder.
std::string resolve_in_user_folder(std::string_view data_path)
{
    return match_components(user_folder, native_name(data_path));
}

}  // namespace

std::string output_path(std::string_view data_path)
{
    if (!user_folder.empty() && is_relative(data_path)) return resolve_in_user_folder(data_path);
    return std::string(data_path);
}

void set_user_folder(const std::string& folder)
{
    user_folder = folder;
    if (!user_folder.empty() && user_folder.back() != '/') user_folder += '/';
}

std::string user_folder_in_use() { return user_folder; }

std::string match_native_path(std::string_view native_path) { return match_components({}, std::string(native_path)); }

namespace {
std::atomic<OpenedFileObserver> opened_file_observer{nullptr};
}  // namespace

void set_opened_file_observer(OpenedFileObserver observer) { opened_file_observer = observer; }

std::FILE* open_regular_file(const std::string& native_path)
{
    std::FILE* file = open_regular_file_unobserved(native_path);
    if (file)
        if (const OpenedFileObserver observer = opened_file_observer) observer(native_path);
    return file;
}

std::FILE* open_regular_file_unobserved(const std::string& native_path)
{
    if (native_path.empty()) return nullptr;
    const int fd = open(native_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    // Reads of a regular file never wait anyway; clear the flag so the stream behaves as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

std::FILE* open_data_file(const DataPath& path) { return open_regular_file(resolve_path(path)); }

std::FILE* open_data_file(std::string_view data_path)
{
    if (!user_folder.empty() && is_relative(data_path))
        if (std::FILE* mine = open_regular_file(resolve_in_user_folder(data_path))) return mine;
    return open_regular_file(resolve_path(data_path));
}

bool set_working_folder(std::string_view data_path) { return chdir(resolve_path(data_path).c_str()) == 0; }

bool enter_native_folder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

std::string working_folder()
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer)) return "./";
    std::string s(buffer);
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string path_from(const std::string& folder, const std::string& native_path)
{
    if (native_path.empty() || native_path[0] == '/') return native_path;
    return folder + native_path;
}

std::string executable_folder()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return working_folder();
    std::string s(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = s.rfind('/');
    return slash == std::string::npos ? working_folder() : s.substr(0, slash + 1);
}

std::string program_folder()
{
    return program_folder_override.empty() ? executable_folder() : program_folder_override;
}

void set_program_folder(const std::string& folder)
{
    program_folder_override = folder;
    if (!program_folder_override.empty() && program_folder_override.back() != '/') program_folder_override += '/';
}

}  // namespace platform
