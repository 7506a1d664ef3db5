#include "solve/stage_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_write.h"
#include "play/play_types.h"
#include "solve/game_snapshot.h"
#include "solve/run_readout.h"
#include "solve/run_script.h"
#include "solve/solve_game.h"
#include "solve/stage_search.h"
#include "solve/verify_run.h"
#include "stage/stage_types.h"

namespace solve {
namespace {

constexpr double FRAME_SECONDS = 0.017;  // a logic frame every 17 ms on the millisecond clock

std::string format(const char* pattern, double a)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

std::string place(int32_t x, int32_t y) { return "furthest " + std::to_string(x) + "," + std::to_string(y); }

std::string searched(int64_t frames, double seconds)
{
    return std::to_string(frames) + " frames searched, " + format("%.1f", seconds) + " s wall";
}

bool heard(const std::vector<std::string>& sounds, const char* name)
{
    for (const std::string& s : sounds)
        if (s == std::string("play ") + name) return true;
    return false;
}

const char* yes_no(bool b) { return b ? "yes" : "no"; }

// A folder of its own under the system's temporary folder.
std::string make_work_folder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pipola-solve-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

}  // namespace

std::string reason_not_searchable(int stage_index)
{
    if (stage_start_marked[stage_index] == 0) return "no start marker";
    for (const MapObj& o : map_objs[stage_index])
        if (o.home_kind == OBJ_GOAL) return "";
    return "no goal";
}

std::string unsearched_line(int stage_index, const std::string& reason)
{
    // Where play would put the character: the marker's place, or scroll 0 and Y 32 without one.
    const StageRecord& st = stages[stage_index];
    return "unfinishable (" + reason + "), " + searched(0, 0.0) + "; " +
           place(PLAYER_SCREEN_X - st.start_scroll_x, st.start_y + 32);
}

std::string script_name(const std::string& file, int stage)
{
    std::string base = std::filesystem::path(file).filename().string();
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base + "-" + std::to_string(stage) + ".txt";
}

StageReport solve_stage(const StageJob& job, const std::function<void(int64_t)>& progress)
{
    const auto began = std::chrono::steady_clock::now();
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    StageReport report;

    const std::string stage_arg = job.file + ":" + std::to_string(job.stage);
    StageStart start;
    std::string error;
    if (!parse_stage_start(stage_arg.c_str(), start, error) || !start_stage(start, error)) {
        report.line = "not finished (" + error + "), " + searched(0, wall()) + "; " + place(0, 0);
        return report;
    }
    snapshot_begin_stage();
    Snapshot root;
    snapshot_take(root);

    SearchOptions options;
    options.budget_frames = job.budget;
    options.progress = progress;
    const SearchResult found = search_stage(options);
    const std::string tail = "; " + place(found.furthest_x, found.furthest_y);
    if (found.outcome == SearchResult::Outcome::exhausted) {
        report.line = "unfinishable (search exhausted), " + searched(found.frames_searched, wall()) + tail;
        return report;
    }
    if (found.outcome == SearchResult::Outcome::budget) {
        report.line = "not finished within the budget, " + searched(found.frames_searched, wall()) + tail;
        return report;
    }

    const RunReadout run = replay_run(root, found.frame_keys);
    // The script and its dump go to a folder of their own, and the script is kept where asked.
    const std::string work = make_work_folder();
    const std::string name = script_name(job.file, job.stage);
    const std::string dump = name.substr(0, name.size() - 4) + ".json";
    const std::string script_path = work + "/" + name;
    Verification check;
    std::string kept_text;
    if (!work.empty()) {
        // Both copies are written whole beside their names and renamed into place, so a full
        // disk leaves no broken script and a link planted at the name is replaced, not followed.
        const std::string script = run_script(stage_arg, found.frame_keys, dump);
        if (!platform::replace_file(script_path, script.data(), script.size(), false)) {
            check.error = "cannot write the script " + script_path;
        } else if (run.reached_goal) {
            // A script that is kept is kept as a recording, so that its replay can tell where
            // it parts from the run found here.
            const std::string recording = job.script_folder.empty() ? std::string() : script_path + ".recording";
            check = verify_run(job.headless, job.data_folder, script_path, work, dump, start.stage_index, recording);
            if (!recording.empty() && check.reached_goal) {
                std::ifstream in(recording, std::ios::binary);
                kept_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                if (kept_text.empty()) check.error = "pipola-headless wrote no recording";
            }
        }
        const std::string kept = job.script_folder + "/" + name;
        if (check.reached_goal && check.error.empty() && !job.script_folder.empty() &&
            !platform::replace_file(kept, kept_text.data(), kept_text.size(), false))
            check.error = "cannot write " + kept;
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
    } else {
        check.error = "no room for the script";
    }
    if (!run.reached_goal || !check.reached_goal || !check.error.empty()) {
        const std::string why = !run.reached_goal      ? "the run did not replay"
                                : !check.error.empty() ? check.error
                                                       : "the script did not reach the goal in pipola-headless";
        report.line = "not finished (" + why + "), " + searched(found.frames_searched, wall()) + tail;
        return report;
    }

    report.finished = true;
    const bool charged = heard(check.sounds, "st02") || heard(check.sounds, "st03") || heard(check.sounds, "st05");
    report.line = "finished: game time " + format("%.2f", run.frames * FRAME_SECONDS) + " s, " +
                  std::to_string(run.frames) + " frames in the run, " + searched(found.frames_searched, wall()) +
                  "; jumps " + std::to_string(run.jumps) + ", dash " + yes_no(run.dash) + ", charged shot " +
                  yes_no(charged) + ", spring " + yes_no(heard(check.sounds, "jumper")) + ", switch " +
                  yes_no(heard(check.sounds, "pi")) + ", least hp " + std::to_string(run.least_hp);
    return report;
}

}  // namespace solve
