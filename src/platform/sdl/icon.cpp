// The window's icon: a PNG or BMP picture from the game's folder.

#include <dirent.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_video.h"
#include "platform/window.h"

namespace platform {
namespace sdl {
namespace {

// Reads a picture as 32-bit RGBA (red first in memory).
bool load_rgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    // Only a regular file: a FIFO planted under an icon's name would block the read.
    std::FILE* file = open_regular_file(path);
    if (!file) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&image, file)) {
        image.format = PNG_FORMAT_RGBA;
        bool ok = image.width != 0 && image.height != 0 && image.width <= 1024 && image.height <= 1024;
        if (ok) {
            rgba.resize(PNG_IMAGE_SIZE(image));
            ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
        }
        png_image_free(&image);
        std::fclose(file);
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        return ok;
    }
    std::fclose(file);
    Image bmp;
    if (!bmp_load_file(path, bmp) || bmp.width > 1024 || bmp.height > 1024) return false;
    width = bmp.width;
    height = bmp.height;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        std::uint8_t r, g, b;
        if (bmp.indexed) {
            const PaletteEntry& e = bmp.table[bmp.indices[i]];
            r = e.red, g = e.green, b = e.blue;
        } else {
            r = static_cast<std::uint8_t>(bmp.rgb[i] >> 16), g = static_cast<std::uint8_t>(bmp.rgb[i] >> 8),
            b = static_cast<std::uint8_t>(bmp.rgb[i]);
        }
        rgba[i * 4] = r, rgba[i * 4 + 1] = g, rgba[i * 4 + 2] = b, rgba[i * 4 + 3] = 255;
    }
    return true;
}

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ends_with(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Picture files in folder whose names suggest the game's icon (not the editor's).
void find_icons(const std::string& folder, std::vector<std::string>& out)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        const std::string name = lower(e->d_name);
        if (!ends_with(name, ".png") && !ends_with(name, ".bmp")) continue;
        if (name.find("edit") != std::string::npos) continue;
        if (name.find("icon") != std::string::npos || name.find("pipola") != std::string::npos)
            out.push_back(folder + e->d_name);
    }
    closedir(dir);
}

}  // namespace

void set_default_icon()
{
    const std::string base = program_folder();
    std::vector<std::string> files;
    for (const char* sub : {"", "icons/", "icon/", "bmp/"}) find_icons(base + sub, files);
    // The largest picture up to 256 pixels makes the sharpest icon.
    std::string best;
    int best_size = 0;
    for (const auto& f : files) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        if (!load_rgba(f, w, h, rgba)) continue;
        const int size = std::min(w, h);
        if (size <= 256 && size > best_size) best = f, best_size = size;
    }
    if (!best.empty()) set_window_icon(best.c_str());
}

}  // namespace sdl

bool set_window_icon(const char* file)
{
    sdl::Video& v = sdl::video();
    if (!v.window || !file) return false;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!sdl::load_rgba(file, w, h, rgba)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_SetWindowIcon(v.window, s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace platform
