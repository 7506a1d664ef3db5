#include "solve/solve_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "stage/stage_types.h"

namespace solve {

std::string help_text() { return options::help_text(option_table()); }

namespace {

bool whole_number(const std::string& text, long long& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

}  // namespace

int max_jobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

bool parse_options(int argc, const char* const* argv, Options& out, std::string& error)
{
    out = Options{};
    options::Parsed parsed;
    if (!options::parse(option_table(), argc, argv, parsed, error)) return false;
    bool seeds_given = false;
    for (const options::Given& g : parsed.given) {
        long long n = 0;
        switch (g.option->id) {
        case option::HELP: out.help = true; return true;
        case option::DATA: out.data = g.value; break;
        case option::WRITE_SCRIPTS: out.script_folder = g.value; break;
        case option::BUDGET:
            if (!whole_number(g.value, n) || n < 1 || n > MAX_BUDGET) {
                error = "--budget needs a number of frames from 1 to " + std::to_string(MAX_BUDGET) + ", not '" +
                        g.value + "'";
                return false;
            }
            out.budget = n;
            break;
        case option::JOBS:
            if (!whole_number(g.value, n) || n < 1) {
                error = "--jobs needs a number of 1 or more, not '" + g.value + "'";
                return false;
            }
            out.jobs = static_cast<int>(std::min<long long>(n, max_jobs()));
            break;
        case option::SEEDS:
            if (!whole_number(g.value, n) || n < 1 || n > MAX_SEEDS) {
                error = "--seeds needs a number from 1 to " + std::to_string(MAX_SEEDS) + ", not '" + g.value + "'";
                return false;
            }
            out.seeds = static_cast<int>(n);
            seeds_given = true;
            break;
        case option::SEED:
            if (!whole_number(g.value, n) || n < 0 || n > MAX_SEED) {
                error = "--seed needs a number from 0 to " + std::to_string(MAX_SEED) + ", not '" + g.value + "'";
                return false;
            }
            out.seed = n;
            break;
        case option::FAIR:
            if (!whole_number(g.value, n) || n < 1 || n > MAX_FAIR) {
                error = "--fair needs a number of frames from 1 to " + std::to_string(MAX_FAIR) + ", not '" +
                        g.value + "'";
                return false;
            }
            out.fair = static_cast<int>(n);
            break;
        case option::PROGRESS: out.progress = true; break;
        default: error = std::string("option '--") + g.option->name + "' is not handled"; return false;
        }
    }
    const bool have_file = !parsed.operands.empty();
    if (have_file) out.file = parsed.operands.front();
    for (std::size_t i = 1; i < parsed.operands.size(); ++i) {
        long long n = 0;
        const std::string& arg = parsed.operands[i];
        if (!whole_number(arg, n) || n < 1 || n > MAX_STAGES) {
            error = "a stage is a number from 1 to " + std::to_string(MAX_STAGES) + ", not '" + arg + "'";
            return false;
        }
        out.stages.push_back(static_cast<int>(n));
    }
    if (seeds_given && out.seed) {
        error = "--seeds and --seed cannot both be given";
        return false;
    }
    if (!have_file) {
        error = "no stage file named";
        return false;
    }
    // A script names the file in one word.
    if (out.file.find_first_of(" \t") != std::string::npos) {
        error = "a stage file whose name holds a blank cannot be named in a script";
        return false;
    }
    std::sort(out.stages.begin(), out.stages.end());
    out.stages.erase(std::unique(out.stages.begin(), out.stages.end()), out.stages.end());
    return true;
}

}  // namespace solve
