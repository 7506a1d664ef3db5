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
#include "solve/timing_window.h"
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

std::string script_name(const std::string& file, int stage, int64_t seed)
{
    std::string base = std::filesystem::path(file).filename().string();
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base + "-" + std::to_string(stage) + "-seed" + std::to_string(seed) + ".txt";
}

std::string report_message(const StartReport& r)
{
    const char tab = '\t';
    return std::to_string(static_cast<int>(r.verdict)) + tab + std::to_string(r.seed) + tab +
           std::to_string(r.searched) + tab + format("%.3f", r.wall) + tab + std::to_string(r.window) + tab + r.run +
           tab + r.readout + tab + r.window_text + tab + r.why + tab + r.place;
}

bool read_report_message(const std::string& message, StartReport& out)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = message.find('\t', at);
        fields.push_back(message.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
    }
    if (fields.size() != 10) return false;
    const int verdict = std::atoi(fields[0].c_str());
    if (verdict < 0 || verdict > static_cast<int>(StartReport::Verdict::unfinishable)) return false;
    StartReport r;
    r.verdict = static_cast<StartReport::Verdict>(verdict);
    r.seed = std::atoll(fields[1].c_str());
    r.searched = std::atoll(fields[2].c_str());
    r.wall = std::atof(fields[3].c_str());
    r.window = std::atoi(fields[4].c_str());
    r.run = fields[5];
    r.readout = fields[6];
    r.window_text = fields[7];
    r.why = fields[8];
    r.place = fields[9];
    out = r;
    return true;
}

std::string window_text(const TimingWindow& w)
{
    if (!w.found) return "no key change to time";
    std::string keys;
    for (int i = 0; i < HELD_KEY_COUNT; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if ((w.keys_before & bit) == (w.keys_after & bit)) continue;
        keys += std::string(", ") + held_key_name(i) + ((w.keys_after & bit) ? " down" : " up");
    }
    return "window " + std::to_string(w.frames) + (w.frames == 1 ? " frame" : " frames") + " at " +
           std::to_string(w.x) + "," + std::to_string(w.y) + " (column " + std::to_string(w.x / CELL_SIZE) + keys +
           ")";
}

StartReport solve_stage(const StageJob& job, const std::function<void(int64_t)>& progress)
{
    const auto began = std::chrono::steady_clock::now();
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    StartReport report;
    report.seed = job.seed;
    auto fail = [&](StartReport::Verdict verdict, const std::string& why, int64_t frames, int32_t x, int32_t y) {
        report.verdict = verdict;
        report.why = why;
        report.searched = frames;
        report.wall = wall();
        report.place = place(x, y);
        return report;
    };

    const std::string stage_arg = job.file + ":" + std::to_string(job.stage);
    StageStart start;
    std::string error;
    if (!parse_stage_start(stage_arg.c_str(), start, error) || !start_stage(start, error, false, job.seed))
        return fail(StartReport::Verdict::not_finished, "not finished (" + error + ")", 0, 0, 0);
    snapshot_begin_stage();
    Snapshot root;
    snapshot_take(root);

    SearchOptions options;
    options.budget_frames = job.budget;
    options.progress = progress;
    // A run timed more tightly than asked sends the search on for another; the widest found
    // is kept.
    TimingWindow window;
    std::vector<uint8_t> widest;
    if (job.fair > 0)
        options.accept = [&](const std::vector<uint8_t>& keys) {
            const TimingWindow w = narrowest_window(root, keys);
            if (widest.empty() || !w.found || (window.found && w.frames > window.frames)) {
                window = w;
                widest = keys;
            }
            return !w.found || w.frames >= job.fair;
        };
    SearchResult found = search_stage(options);
    if (found.outcome == SearchResult::Outcome::finished && !widest.empty()) found.frame_keys = widest;
    if (found.outcome == SearchResult::Outcome::exhausted)
        return fail(StartReport::Verdict::unfinishable, "unfinishable (search exhausted)", found.frames_searched,
                    found.furthest_x, found.furthest_y);
    if (found.outcome == SearchResult::Outcome::budget)
        return fail(StartReport::Verdict::not_finished, "not finished within the budget", found.frames_searched,
                    found.furthest_x, found.furthest_y);

    const RunReadout run = replay_run(root, found.frame_keys);
    // The script and its dump go to a folder of their own, and the script is kept where asked.
    const std::string work = make_work_folder();
    const std::string name = script_name(job.file, job.stage, job.seed);
    const std::string dump = name.substr(0, name.size() - 4) + ".json";
    const std::string script_path = work + "/" + name;
    Verification check;
    std::string kept_text;
    if (!work.empty()) {
        // Both copies are written whole beside their names and renamed into place, so a full
        // disk leaves no broken script and a link planted at the name is replaced, not followed.
        const std::string script = run_script(stage_arg, job.seed, found.frame_keys, dump);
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
        return fail(StartReport::Verdict::not_finished, "not finished (" + why + ")", found.frames_searched,
                    found.furthest_x, found.furthest_y);
    }

    if (job.fair == 0) window = narrowest_window(root, found.frame_keys);
    report.verdict = StartReport::Verdict::finished;
    report.searched = found.frames_searched;
    report.window = window.found ? window.frames : -1;
    report.window_text = window_text(window);
    const bool charged = heard(check.sounds, "st02") || heard(check.sounds, "st03") || heard(check.sounds, "st05");
    report.run = "game time " + format("%.2f", run.frames * FRAME_SECONDS) + " s, " + std::to_string(run.frames) +
                 " frames in the run";
    report.readout = "jumps " + std::to_string(run.jumps) + ", dash " + yes_no(run.dash) + ", charged shot " +
                     yes_no(charged) + ", spring " + yes_no(heard(check.sounds, "jumper")) + ", switch " +
                     yes_no(heard(check.sounds, "pi")) + ", hits " + std::to_string(run.hits) + ", least hp " +
                     std::to_string(run.least_hp);
    if (job.fair > 0 && window.found && window.frames < job.fair) {
        report.verdict = StartReport::Verdict::unfair;
        report.why = "unfair (" + report.window_text + ", under " + std::to_string(job.fair) + ")";
    }
    report.wall = wall();
    return report;
}

}  // namespace solve
