#include "shell/game_folder.h"

#include <sys/stat.h>

namespace {

// Whether something of that type (S_IFREG, S_IFDIR) stands at the path, links followed.
bool exists_as(const std::string& path, mode_t type)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

}  // namespace

std::string game_data_missing(const std::string& folder)
{
    const bool palette = exists_as(folder + "pal.bmp", S_IFREG);
    const bool stages = exists_as(folder + "stg", S_IFDIR);
    if (palette && stages) return "";
    if (!palette && !stages) return "no pal.bmp, no stg/";
    return palette ? "no stg/" : "no pal.bmp";
}

std::string default_game_folder(const std::string& own)
{
    const std::string installed = own + "../share/games/pipola/";
    if (!game_data_missing(own).empty() && game_data_missing(installed).empty()) return installed;
    return own;
}
