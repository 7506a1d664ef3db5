#include "solve/solve_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "stage/stage_types.h"

namespace solve {

const char* const USAGE =
    "usage: pipola-solve [--data DIR] [--budget FRAMES] [--jobs N] [--seeds N | --seed S] [--fair FRAMES]\n"
    "                    [--progress] [--write-scripts DIR] FILE [STAGE...]\n"
    "  --budget FRAMES  frames searched for each start at most, 1 to 100000000 (default 3000000)\n"
    "  --jobs N         searches at once, 1 to 8 (default one per core)\n"
    "  --seeds N        prove the first N seeds of the start sequence, 1 to 256 (default 16);\n"
    "                   a stage whose enemies' facings take no more than N combinations is\n"
    "                   proven for every combination instead\n"
    "  --seed S         prove the one start of seed S, 0 to 4294967295\n"
    "  --fair FRAMES    a finished start whose narrowest timing window is under FRAMES,\n"
    "                   1 to 17, counts as not finished\n"
    "  --progress       report the frames searched on the error output\n"
    "  --write-scripts DIR  keep a pipola-headless script of every run found in DIR\n";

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

bool parse_options(int argc, const char* const* argv, Options& out, std::string& error)
{
    out = Options{};
    bool have_file = false;
    bool seeds_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (arg == "-h" || arg == "--help") {
            out.help = true;
            return true;
        } else if (arg == "--data") {
            if (!value(out.data)) return false;
        } else if (arg == "--write-scripts") {
            if (!value(out.script_folder)) return false;
            if (out.script_folder.empty()) {
                error = "--write-scripts needs a folder";
                return false;
            }
        } else if (arg == "--budget") {
            if (!value(v)) return false;
            if (!whole_number(v, n) || n < 1 || n > MAX_BUDGET) {
                error = "--budget needs a number of frames from 1 to " + std::to_string(MAX_BUDGET) + ", not '" + v + "'";
                return false;
            }
            out.budget = n;
        } else if (arg == "--jobs") {
            if (!value(v)) return false;
            if (!whole_number(v, n) || n < 1) {
                error = "--jobs needs a number of 1 or more, not '" + v + "'";
                return false;
            }
            out.jobs = static_cast<int>(std::min<long long>(n, MAX_JOBS));
        } else if (arg == "--seeds") {
            if (!value(v)) return false;
            if (!whole_number(v, n) || n < 1 || n > MAX_SEEDS) {
                error = "--seeds needs a number from 1 to " + std::to_string(MAX_SEEDS) + ", not '" + v + "'";
                return false;
            }
            out.seeds = static_cast<int>(n);
            seeds_given = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!whole_number(v, n) || n < 0 || n > MAX_SEED) {
                error = "--seed needs a number from 0 to " + std::to_string(MAX_SEED) + ", not '" + v + "'";
                return false;
            }
            out.seed = n;
        } else if (arg == "--fair") {
            if (!value(v)) return false;
            if (!whole_number(v, n) || n < 1 || n > MAX_FAIR) {
                error = "--fair needs a number of frames from 1 to " + std::to_string(MAX_FAIR) + ", not '" + v + "'";
                return false;
            }
            out.fair = static_cast<int>(n);
        } else if (arg == "--progress") {
            out.progress = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (!have_file) {
            out.file = arg;
            have_file = true;
        } else {
            if (!whole_number(arg, n) || n < 1 || n > MAX_STAGES) {
                error = "a stage is a number from 1 to " + std::to_string(MAX_STAGES) + ", not '" + arg + "'";
                return false;
            }
            out.stages.push_back(static_cast<int>(n));
        }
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
