#pragma once
// A throw-away game folder with a palette (distinct colours: 0 black, 1 white) and a
// character sheet, made the working folder for the test.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../graphics/test_bmp.h"
#include "../support/scratch_folder.h"

class GameFolder {
    // First, so that it is made before the path below is taken from it.
    test_support::ScratchFolder scratch_{"shell"};

public:
    GameFolder()
    {
        test_bmp::distinct_palette(palette);
        test_bmp::write(path + "/pal.bmp", test_bmp::encode(1, 1, palette, {0}));
        std::filesystem::create_directory(scratch_ / "bmp");
        std::vector<uint8_t> chr(640 * 384);
        for (std::size_t i = 0; i < chr.size(); ++i) chr[i] = static_cast<uint8_t>(i % 251);
        test_bmp::write(path + "/bmp/chr.bmp", test_bmp::encode(640, 384, palette, chr));
    }

    void enter()
    {
        if (getcwd(old_cwd, sizeof old_cwd) == nullptr) old_cwd[0] = '\0';
        if (chdir(path.c_str()) != 0) old_cwd[0] = '\0';
    }
    void leave()
    {
        if (old_cwd[0] != '\0' && chdir(old_cwd) != 0) old_cwd[0] = '\0';
    }

    const std::string path = scratch_.string();
    platform::PaletteEntry palette[256];

private:
    char old_cwd[4096] = {};
};
