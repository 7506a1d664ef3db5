#include "app/user_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

// An XDG variable counts only when it holds an absolute path.
std::string xdg_folder(const char* variable, const char* fallback_below_home)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/" + fallback_below_home;
}

constexpr std::size_t MAX_REPORTED = 20;  // a file of garbage is not echoed line by line

}  // namespace

std::string settings_file_path() { return xdg_folder("XDG_CONFIG_HOME", ".config") + "/pipola/pipola.conf"; }

std::string user_data_folder() { return xdg_folder("XDG_DATA_HOME", ".local/share") + "/pipola/"; }

bool make_folders(const std::string& folder)
{
    for (std::size_t i = folder.find('/', 1);; i = folder.find('/', i + 1)) {
        const std::string part = folder.substr(0, i);
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (i == std::string::npos) break;
    }
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool folder_is_writable(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

Settings load_settings_file(const std::string& path, const SettingsNames& names)
{
    std::string text;
    std::string why;
    switch (platform::read_small_file(path, SETTINGS_FILE_LIMIT, text, why)) {
    case platform::SmallFileRead::refused:
        std::fprintf(stderr, "pipola: cannot read %s: %s; using the default settings\n", path.c_str(), why.c_str());
        return default_settings(names);
    case platform::SmallFileRead::missing: {
        // First start: the file is written with the defaults, for the player to edit.
        // It is written whole beside its name and renamed into place, as every later save is.
        const std::string folder = path.substr(0, path.rfind('/'));
        const std::string defaults = default_settings_text();
        if (!make_folders(folder) || !platform::replace_file(path, defaults.data(), defaults.size(), true))
            std::fprintf(stderr, "pipola: cannot write the settings file %s: %s\n", path.c_str(), std::strerror(errno));
        return default_settings(names);
    }
    case platform::SmallFileRead::read: break;
    }
    std::vector<SettingsProblem> problems;
    Settings settings = parse_settings(text, names, problems);
    for (std::size_t i = 0; i < problems.size() && i < MAX_REPORTED; ++i)
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), problems[i].line, problems[i].message.c_str());
    if (problems.size() > MAX_REPORTED)
        std::fprintf(stderr, "%s: %zu more lines could not be used and were left at their defaults\n", path.c_str(),
                     problems.size() - MAX_REPORTED);
    return settings;
}

bool save_settings_file(const std::string& path, const Settings& settings, const SettingsNames& names, std::string& error)
{
    std::string text;
    std::string why;
    switch (platform::read_small_file(path, SETTINGS_FILE_LIMIT, text, why)) {
    case platform::SmallFileRead::refused:
        // Whatever stands there is not the player's file: it is left alone.
        error = "cannot change " + path + ": " + why;
        return false;
    case platform::SmallFileRead::missing: text = default_settings_text(); break;
    case platform::SmallFileRead::read: break;
    }
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string updated = settings_text_with(text, settings, names);
    if (!make_folders(folder) || !platform::replace_file(path, updated.data(), updated.size(), true)) {
        error = "could not write the settings file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
