#pragma once
// Runs pipola-headless on a script in a scratch folder and collects what it left there.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/file_text.h"
#include "../support/scratch_folder.h"

namespace harness {

// What a run left; its folder goes when the Run does.
struct Run {
    test_support::ScratchFolder folder{"harness"};
    int status = -1;
    std::string errors;  // standard error
    std::filesystem::path work = folder.path();  // the folder it was started in
};

using test_support::read_text;

// The game folder is the build's, so the run sees whatever data has been built.
inline Run run(const std::string& script, const std::string& options = "")
{
    Run r;
    std::ofstream(r.work / "s.txt") << script;
    const std::string command = "cd '" + r.work.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data '" PIPOLA_GAME_DIR "' " + options + " s.txt > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.errors = read_text(r.work / "err.txt");
    return r;
}

}  // namespace harness
