// pipola-solve: searches each asked stage of a stage file for a run from its start to its goal,
// checks the run in pipola-headless and prints one line per stage.
//
// The game lives in process-wide tables, so each stage is solved in a child process of its
// own; up to --jobs of them run at once and report to this one through a pipe.

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "shell/game_folder.h"
#include "shell/stage_start.h"
#include "solve/solve_options.h"
#include "solve/stage_report.h"
#include "solve/start_seeds.h"
#include "solve/start_summary.h"
#include "stage/stage_loader.h"
#include "stage/stage_types.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double PROGRESS_SECONDS = 0.5;

[[noreturn]] void usage_error(const std::string& what)
{
    std::fprintf(stderr, "pipola-solve: %s\n%s", what.c_str(), solve::help_text().c_str());
    std::exit(2);
}

[[noreturn]] void load_error(const std::string& what)
{
    std::fprintf(stderr, "pipola-solve: %s\n", what.c_str());
    std::exit(2);
}

std::string absolute(const std::string& path)
{
    std::error_code ec;
    const auto p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

void write_all(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// What a child does: chooses the starts of a stage, or solves one start.
struct Task {
    bool plan = false;
    std::size_t index = 0;  // into the stages asked
    int64_t seed = 1;
};

// A task running in a child: it writes "P <frames>" lines while it searches, and one
// "R <report>" line (a search) or "S <every facing> <enemies> <seed>..." line (a plan) when it
// is done.
struct Running {
    pid_t pid = -1;
    int fd = -1;
    Task task;
    std::string pending;  // what has come through the pipe and is not a whole line yet
    int64_t searched = 0;
};

// How the starts of one asked stage stand.
struct StageStarts {
    std::string label;  // "16 seeds", "every facing: 4 combinations", "seed 5"
    std::vector<int64_t> seeds;
    std::vector<solve::StartReport> reports;  // in the order of `seeds`
    std::vector<bool> reported;
    int left = 0;  // starts not yet reported
    bool planned = false;
    Clock::time_point began;
    bool begun = false;
    int64_t searched_done = 0;
};

std::string seeds_label(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " seed" : " seeds");
}

[[noreturn]] void run_search_child(const solve::StageJob& job, int fd)
{
    auto last = Clock::now();
    auto progress = [&](int64_t frames) {
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - last).count() < 0.2) return;
        last = now;
        write_all(fd, "P " + std::to_string(frames) + "\n");
    };
    const solve::StartReport report = solve::solve_stage(job, progress);
    write_all(fd, "R " + solve::report_message(report) + "\n");
    close(fd);
    std::fflush(nullptr);
    std::_Exit(0);
}

[[noreturn]] void run_plan_child(const std::string& file, int stage, int seed_count, int fd)
{
    StageStart start;
    std::string error;
    std::string message = "S 0 0";
    if (parse_stage_start((file + ":" + std::to_string(stage)).c_str(), start, error)) {
        const solve::StartPlan plan = solve::plan_starts(start, seed_count, error);
        message = std::string("S ") + (plan.every_facing ? "1 " : "0 ") + std::to_string(plan.enemies);
        for (int64_t seed : plan.seeds) message += " " + std::to_string(seed);
    }
    write_all(fd, message + "\n");
    close(fd);
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    solve::Options options;
    std::string error;
    if (!solve::parse_options(argc, argv, options, error)) usage_error(error);
    if (options.help) {
        std::fputs(solve::help_text().c_str(), stdout);
        return 0;
    }

    std::string data = options.data.empty() ? default_game_folder(platform::executable_folder()) : absolute(options.data);
    if (data.back() != '/') data += '/';
    if (const std::string missing = game_data_missing(data); !missing.empty())
        load_error("not a game folder: " + data + " (" + missing + ")");
    const std::string script_folder = options.script_folder.empty() ? "" : absolute(options.script_folder);
    const std::string headless = platform::executable_folder() + "pipola-headless";
    if (!platform::enter_native_folder(data)) load_error("cannot enter the game folder " + data);
    const std::string game_folder = platform::working_folder();
    if (!script_folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(script_folder, ec);
        if (ec || !std::filesystem::is_directory(script_folder)) load_error("cannot make the folder " + script_folder);
    }

    // The file must load, with the game's own reader.
    StageStart whole;
    if (!parse_stage_start(options.file.c_str(), whole, error) || !check_stage_start(whole, error))
        load_error(error);
    const int stage_count = read_stage_file(whole.file.c_str());
    if (options.stages.empty())
        for (int s = 1; s <= stage_count; ++s) options.stages.push_back(s);
    for (int s : options.stages)
        if (s > stage_count)
            usage_error("'" + options.file + "' has " + std::to_string(stage_count) + " stage" +
                        (stage_count == 1 ? "" : "s") + ", not " + std::to_string(s));

    // Stages without a start or a goal are answered at once; the others are searched, each
    // for its starts: a child first chooses them, then each start is searched in one.
    const std::size_t asked = options.stages.size();
    std::vector<std::string> lines(asked);
    std::vector<bool> done(asked, false);
    std::vector<bool> finished(asked, false);
    std::vector<StageStarts> starts(asked);
    std::vector<Task> queue;
    for (std::size_t i = 0; i < asked; ++i) {
        const int index = options.stages[i] - 1;
        const std::string reason = solve::reason_not_searchable(index);
        if (!reason.empty()) {
            lines[i] = solve::unsearched_line(index, reason);
            done[i] = true;
        } else if (options.seed) {
            starts[i].seeds = {*options.seed};
            starts[i].label = "seed " + std::to_string(*options.seed);
            starts[i].planned = true;
        } else {
            queue.push_back({true, i, 0});
        }
    }
    clear_world();
    auto queue_searches = [&](std::size_t i) {
        StageStarts& st = starts[i];
        st.reports.assign(st.seeds.size(), {});
        st.reported.assign(st.seeds.size(), false);
        st.left = static_cast<int>(st.seeds.size());
        for (int64_t seed : st.seeds) queue.push_back({false, i, seed});
    };
    for (std::size_t i = 0; i < asked; ++i)
        if (starts[i].planned) queue_searches(i);

    int jobs = options.jobs;
    if (jobs == 0) jobs = solve::max_jobs();

    std::size_t printed = 0;
    auto print_ready = [&] {
        while (printed < asked && done[printed]) {
            std::printf("stage %d: %s\n", options.stages[printed], lines[printed].c_str());
            std::fflush(stdout);
            ++printed;
        }
    };
    print_ready();

    // A stage whose last start has reported gets its lines.
    auto report_start = [&](std::size_t i, int64_t seed, const solve::StartReport& report) {
        StageStarts& st = starts[i];
        for (std::size_t k = 0; k < st.seeds.size(); ++k) {
            if (st.seeds[k] != seed || st.reported[k]) continue;
            st.reports[k] = report;
            st.reported[k] = true;
            st.searched_done += report.searched;
            if (--st.left > 0) return;
            const double wall = std::chrono::duration<double>(Clock::now() - st.began).count();
            const solve::StageSummary summary = solve::summarise_starts(st.reports, st.label, wall);
            lines[i] = summary.line;
            for (const std::string& d : summary.details) lines[i] += "\n  " + d;
            finished[i] = summary.finished;
            done[i] = true;
            return;
        }
    };

    signal(SIGPIPE, SIG_IGN);
    std::vector<Running> running;
    std::size_t next = 0;
    auto last_progress = Clock::now();
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && static_cast<int>(running.size()) < jobs) {
            const Task task = queue[next++];
            solve::StageJob job;
            job.file = options.file;
            job.stage = options.stages[task.index];
            job.seed = task.seed;
            job.budget = options.budget;
            job.fair = options.fair;
            job.data_folder = game_folder;
            job.headless = headless;
            job.script_folder = script_folder;
            if (!task.plan && !starts[task.index].begun) {
                starts[task.index].begun = true;
                starts[task.index].began = Clock::now();
            }
            int pipe_fds[2];
            if (pipe(pipe_fds) != 0) load_error("cannot start a search");
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) load_error("cannot start a search");
            if (pid == 0) {
                close(pipe_fds[0]);
                for (const Running& r : running) close(r.fd);
                if (task.plan) run_plan_child(options.file, job.stage, options.seeds, pipe_fds[1]);
                run_search_child(job, pipe_fds[1]);
            }
            close(pipe_fds[1]);
            running.push_back({pid, pipe_fds[0], task, "", 0});
        }

        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 100);
        for (std::size_t k = 0; k < running.size(); ++k) {
            if ((fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            Running& r = running[k];
            char buffer[4096];
            const ssize_t n = read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.pending.append(buffer, static_cast<std::size_t>(n));
                std::size_t end;
                while ((end = r.pending.find('\n')) != std::string::npos) {
                    const std::string message = r.pending.substr(0, end);
                    r.pending.erase(0, end + 1);
                    solve::StartReport report;
                    if (message.rfind("P ", 0) == 0) {
                        r.searched = std::atoll(message.c_str() + 2);
                    } else if (message.rfind("R ", 0) == 0 && solve::read_report_message(message.substr(2), report)) {
                        r.searched = 0;
                        report_start(r.task.index, r.task.seed, report);
                    } else if (message.rfind("S ", 0) == 0 && !starts[r.task.index].planned) {
                        StageStarts& st = starts[r.task.index];
                        std::istringstream words(message.substr(2));
                        int every = 0, enemy_count = 0;
                        words >> every >> enemy_count;
                        for (long long seed; words >> seed;) st.seeds.push_back(seed);
                        st.label = every == 1 ? "every facing: " + std::to_string(st.seeds.size()) +
                                                    (st.seeds.size() == 1 ? " combination" : " combinations")
                                              : seeds_label(st.seeds.size());
                        st.planned = true;
                        queue_searches(r.task.index);
                    }
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The child is gone.
            close(r.fd);
            int status = 0;
            waitpid(r.pid, &status, 0);
            StageStarts& st = starts[r.task.index];
            if (r.task.plan && !st.planned) {
                // Without a plan the stage is proven for the sequence's seeds.
                for (int s = 0; s < options.seeds; ++s) st.seeds.push_back(solve::sequence_seed(s));
                st.label = seeds_label(st.seeds.size());
                st.planned = true;
                queue_searches(r.task.index);
            } else if (!r.task.plan) {
                solve::StartReport lost;
                lost.seed = r.task.seed;
                lost.searched = r.searched;
                lost.why = "not finished (the search stopped unexpectedly)";
                lost.place = "furthest 0,0";
                report_start(r.task.index, r.task.seed, lost);
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
            fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(k));
            --k;
        }
        print_ready();

        if (options.progress && std::chrono::duration<double>(Clock::now() - last_progress).count() >= PROGRESS_SECONDS) {
            last_progress = Clock::now();
            // One line a stage being searched: its starts' frames together, of their budgets.
            std::map<std::size_t, int64_t> searched;
            for (const Running& r : running)
                if (!r.task.plan) searched[r.task.index] += r.searched;
            for (const auto& [i, frames] : searched)
                std::fprintf(stderr, "progress %d %lld %lld\n", options.stages[i],
                             static_cast<long long>(starts[i].searched_done + frames),
                             static_cast<long long>(options.budget * static_cast<int64_t>(starts[i].seeds.size())));
            std::fflush(stderr);
        }
    }
    print_ready();

    for (std::size_t i = 0; i < asked; ++i)
        if (!finished[i]) return 1;
    return 0;
}
