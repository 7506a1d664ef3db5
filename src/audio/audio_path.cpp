#include "audio/audio_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

bool resolve_game_path(const char* path, char* out, size_t out_size)
{
    std::string wanted(path);
    for (char& c : wanted)
        if (c == '\\') c = '/';

    std::string result;
    size_t at = 0;
    if (!wanted.empty() && wanted[0] == '/') {
        result = "/";
        at = 1;
    }
    while (at <= wanted.size()) {
        size_t slash = wanted.find('/', at);
        if (slash == std::string::npos) slash = wanted.size();
        std::string part = wanted.substr(at, slash - at);
        at = slash + 1;
        if (part.empty() || part == ".") continue;
        std::string exact = result + part;
        struct stat st;
        if (part == ".." || stat(exact.c_str(), &st) == 0) {
            result = exact;
        } else {
            // Look for the one entry whose name differs only in case.
            DIR* dir = opendir(result.empty() ? "." : result.c_str());
            std::string match;
            if (dir) {
                while (dirent* entry = readdir(dir)) {
                    if (strcasecmp(entry->d_name, part.c_str()) == 0) {
                        match = entry->d_name;
                        break;
                    }
                }
                closedir(dir);
            }
            result += match.empty() ? part : match;
        }
        if (slash < wanted.size()) result += '/';
    }
    if (result.size() + 1 > out_size) return false;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return true;
}
