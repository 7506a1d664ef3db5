#pragma once
// Plays a script through pipola-headless, as a user would, and reads what its dump says.

#include <string>
#include <vector>

namespace solve {

struct Verification {
    bool ran = false;  // pipola-headless ran the script to its end
    bool reached_goal = false;  // the dump shows the goal touched, or the next stage or the ending begun
    std::vector<std::string> sounds;  // the dump's sound calls, "play jump" and so on
    std::string error;
};

// Runs `headless` (the pipola-headless program) on `script` with `--data data_folder`, in
// `work_folder` (where the script's dump lands), and reads the dump `dump_file` there.
// `stage_index` is the 0-based stage the script plays. With a `recording` (a path), the script
// is also written there as a recording (pipola-headless --write-recording): with the version,
// the data files read and the state checks.
Verification verify_run(const std::string& headless, const std::string& data_folder, const std::string& script,
                        const std::string& work_folder, const std::string& dump_file, int stage_index,
                        const std::string& recording = "");

}  // namespace solve
