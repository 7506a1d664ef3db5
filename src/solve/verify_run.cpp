#include "solve/verify_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/game_state.h"

namespace solve {
namespace {

// The integer after a top-level "key": of the dump, or `fallback` when it is not there.
long number_after(const std::string& json, const std::string& key, long fallback)
{
    const std::string pattern = "\n  \"" + key + "\":";
    const std::size_t at = json.find(pattern);
    if (at == std::string::npos) return fallback;
    return std::strtol(json.c_str() + at + pattern.size(), nullptr, 10);
}

// The texts of the dump's "sounds" array.
std::vector<std::string> sound_calls(const std::string& json)
{
    std::vector<std::string> calls;
    const std::string pattern = "\n  \"sounds\":[";
    std::size_t at = json.find(pattern);
    if (at == std::string::npos) return calls;
    at += pattern.size();
    const std::size_t end = json.find(']', at);
    while (at < end) {
        const std::size_t open = json.find('"', at);
        if (open == std::string::npos || open > end) break;
        const std::size_t close = json.find('"', open + 1);
        if (close == std::string::npos || close > end) break;
        calls.push_back(json.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return calls;
}

}  // namespace

Verification verify_run(const std::string& headless, const std::string& data_folder, const std::string& script,
                        const std::string& work_folder, const std::string& dump_file, int stage_index,
                        const std::string& recording)
{
    Verification v;
    const pid_t child = fork();
    if (child < 0) {
        v.error = "cannot start pipola-headless";
        return v;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        if (chdir(work_folder.c_str()) != 0) _exit(127);
        if (recording.empty())
            execl(headless.c_str(), headless.c_str(), "--data", data_folder.c_str(), script.c_str(), static_cast<char*>(nullptr));
        else
            execl(headless.c_str(), headless.c_str(), "--data", data_folder.c_str(), "--write-recording", recording.c_str(),
                  script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        v.error = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "pipola-headless could not be run"
                                                                  : "pipola-headless failed on the script";
        return v;
    }
    std::ifstream in(work_folder + "/" + dump_file, std::ios::binary);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (json.empty()) {
        v.error = "the script wrote no dump";
        return v;
    }
    v.ran = true;
    const long state = number_after(json, "game_state", -1);
    v.reached_goal = number_after(json, "goal_reached", 0) == 1 || state == STATE_ENDING ||
                     (state == STATE_PLAY && number_after(json, "current_stage", -1) > stage_index);
    v.sounds = sound_calls(json);
    return v;
}

}  // namespace solve
