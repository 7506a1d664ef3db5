#pragma once
// A throw-away game folder with a palette (distinct colours: 0 black, 1 white) and a
// character sheet, made the working folder for the test.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../graphics/test_bmp.h"

class GameFolder {
public:
    GameFolder()
    {
        char pattern[] = "/tmp/pipola-shell-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path = pattern;
        test_bmp::distinct_palette(palette);
        test_bmp::write(path + "/pal.bmp", test_bmp::encode(1, 1, palette, {0}));
        std::system(("mkdir -p " + path + "/bmp").c_str());
        std::vector<uint8_t> chr(640 * 384);
        for (std::size_t i = 0; i < chr.size(); ++i) chr[i] = static_cast<uint8_t>(i % 251);
        test_bmp::write(path + "/bmp/chr.bmp", test_bmp::encode(640, 384, palette, chr));
    }
    ~GameFolder() { std::system(("rm -rf " + path).c_str()); }

    void enter()
    {
        if (getcwd(old_cwd, sizeof old_cwd) == nullptr) old_cwd[0] = '\0';
        if (chdir(path.c_str()) != 0) path.clear();
    }
    void leave()
    {
        if (old_cwd[0] != '\0' && chdir(old_cwd) != 0) old_cwd[0] = '\0';
    }

    std::string path;
    platform::PaletteEntry palette[256];

private:
    char old_cwd[4096] = {};
};
