#include "shell/progress.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/game_state.h"
#include "core/menu_state.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "play/play_types.h"
#include "shell/stage_start.h"
#include "stage/stage_loader.h"
#include "stage/stage_setup.h"

namespace {

std::string progress_path;
bool offered = false;
Progress kept;
bool write_failure_told = false;

struct Field {
    const char* key;
    int32_t low;
    int32_t high;
    int32_t Progress::*number;  // null for the file name and the lives
    int lives_of = -1;  // the character whose lives the field holds, or -1
};

// Scores go below 0 when the goal's count-down runs on while its tune plays.
const Field FIELDS[] = {
    {"file", 0, 0, nullptr},
    {"stage", 1, MAX_STAGES, &Progress::stage},
    {"lives_1", 0, 99, nullptr, 0},
    {"lives_2", 0, 99, nullptr, 1},
    {"score", -99999999, 99999999, &Progress::score},
    {"character", 0, 1, &Progress::character},
};
constexpr int FIELD_COUNT = sizeof FIELDS / sizeof FIELDS[0];

int32_t& number_of(Progress& p, int field)
{
    const Field& f = FIELDS[field];
    return f.lives_of >= 0 ? p.lives[f.lives_of] : p.*(f.number);
}

void save_progress(const Progress& p)
{
    if (progress_path.empty()) return;
    const std::string text = progress_text(p);
    if (platform::replace_file(progress_path, text.data(), text.size(), true)) return;
    if (!write_failure_told)
        std::fprintf(stderr, "pipola: could not write the progress file %s: %s; the game goes on without it\n",
                     progress_path.c_str(), std::strerror(errno));
    write_failure_told = true;
}

// next_stage's report: a stage begun after a goal is kept; at the ending there is nothing
// left to continue.
void stage_changed(int ended)
{
    if (ended != 0) {
        if (!progress_path.empty()) unlink(progress_path.c_str());
        return;
    }
    Progress p;
    std::snprintf(p.file, sizeof p.file, "%s", loaded_stage_file);
    p.stage = current_stage;
    p.lives[0] = players[0].lives;
    p.lives[1] = players[1].lives;
    p.score = score;
    p.character = cur_player;
    save_progress(p);
}

void ignore(const std::string& why)
{
    std::fprintf(stderr, "pipola: the progress file %s is ignored: %s\n", progress_path.c_str(), why.c_str());
}

}  // namespace

std::string progress_text(const Progress& p)
{
    std::string t = "# pipola: where the title's continue resumes. Written by the game.\n";
    t += std::string("file = ") + p.file + "\n";
    t += "stage = " + std::to_string(p.stage + 1) + "\n";
    t += "lives_1 = " + std::to_string(p.lives[0]) + "\n";
    t += "lives_2 = " + std::to_string(p.lives[1]) + "\n";
    t += "score = " + std::to_string(p.score) + "\n";
    t += "character = " + std::to_string(p.character) + "\n";
    return t;
}

bool parse_progress(std::string_view text, Progress& out, std::string& why)
{
    Progress p;
    bool seen[FIELD_COUNT] = {};
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t eol = text.find('\n');
        std::string_view body = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
        if (body.empty() || body.front() == '#') continue;
        const std::size_t eq = body.find(" = ");
        int field = -1;
        for (int f = 0; f < FIELD_COUNT && eq != std::string_view::npos; ++f)
            if (body.substr(0, eq) == FIELDS[f].key) field = f;
        if (field < 0) {
            why = "line " + std::to_string(line) + " is not one of its settings";
            return false;
        }
        if (seen[field]) {
            why = std::string(FIELDS[field].key) + " is given twice";
            return false;
        }
        seen[field] = true;
        const std::string_view value = body.substr(eq + 3);
        if (field == 0) {
            if (value.empty() || value.size() > STAGE_NAME_MAX || !platform::name_stays_inside(value)) {
                why = "its file is not a name inside the stage folder";
                return false;
            }
            std::memcpy(p.file, value.data(), value.size());
            p.file[value.size()] = '\0';
            continue;
        }
        int32_t n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size() || n < FIELDS[field].low || n > FIELDS[field].high) {
            why = std::string(FIELDS[field].key) + " must be " + std::to_string(FIELDS[field].low) + " to " +
                  std::to_string(FIELDS[field].high);
            return false;
        }
        number_of(p, field) = n;
    }
    for (int f = 0; f < FIELD_COUNT; ++f)
        if (!seen[f]) {
            why = std::string("it has no ") + FIELDS[f].key;
            return false;
        }
    p.stage -= 1;
    out = p;
    return true;
}

void progress_use_file(const std::string& native_path)
{
    progress_path = native_path;
    offered = false;
    write_failure_told = false;
    stage_change_observer = stage_changed;
    std::string text;
    std::string why;
    switch (platform::read_small_file(native_path, PROGRESS_FILE_LIMIT, text, why)) {
    case platform::SmallFileRead::missing: return;
    case platform::SmallFileRead::refused: ignore(why); return;
    case platform::SmallFileRead::read: break;
    }
    Progress p;
    if (!parse_progress(text, p, why)) {
        ignore(why);
        return;
    }
    const StageStart start{p.file, p.stage};
    if (!check_stage_start(start, why)) {
        ignore(why);
        return;
    }
    kept = p;
    offered = true;
}

bool progress_offered() { return offered; }

void progress_resume()
{
    offered = false;
    // As load_stage_file_at, with the kept character in place before the stage is set up, so
    // that it is the one standing at the start.
    const int stage_count = read_stage_file(kept.file);
    current_stage = kept.stage < stage_count ? kept.stage : 0;
    players[0].lives = kept.lives[0];
    players[1].lives = kept.lives[1];
    cur_player = kept.character;
    setup_stage();
    score = kept.score;
    game_started = 1;
    game_state = STATE_PLAY;
}

void progress_forget_offer() { offered = false; }
