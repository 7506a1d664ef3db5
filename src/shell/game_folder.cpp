#include "shell/game_folder.h"

#include <sys/stat.h>

namespace {

bool is(const std::string& path, mode_t type)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

}  // namespace

std::string game_data_missing(const std::string& folder)
{
    const bool palette = is(folder + "pal.bmp", S_IFREG);
    const bool stages = is(folder + "stg", S_IFDIR);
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
