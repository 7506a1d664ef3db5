#pragma once
// The player's progress between sessions: each time a stage begins after a goal, the file,
// the stage and what the title's continue restores (lives, score, the character) are kept in
// a small file; in a new session the title's continue resumes there.

#include <cstdint>
#include <string>
#include <string_view>

#include "stage/stage_types.h"

struct Progress {
    char file[STAGE_NAME_MAX + 1] = {};  // the stage file's name in the stage folder (code page 932)
    int32_t stage = 0;  // 0-based
    int32_t lives[2] = {0, 0};  // of each character
    int32_t score = 0;
    int32_t character = 0;  // cur_player
};

// A progress file is a few lines; anything larger is not one.
inline constexpr std::size_t PROGRESS_FILE_LIMIT = 4096;

// The file's text, and back. parse_progress is strict: every line must be there once, each
// number in its range, the name inside the stage folder; else false with why.
std::string progress_text(const Progress& progress);
bool parse_progress(std::string_view text, Progress& out, std::string& why);

// Keeps progress in the file at this native path from now on, and reads what it holds. A
// usable record for a stage file that still has that stage becomes the title's continue
// (progress_offered). Anything else (unreadable, not a regular file, too large, garbage, a
// stage the file no longer holds) is ignored with one line on standard error; no file at all
// is the usual first start and says nothing. Run from the game folder before start-up (it
// reads the stage file, leaving the world tables empty).
void progress_use_file(const std::string& native_path);

// Whether the title's continue resumes a game kept from an earlier session.
bool progress_offered();
// The title's continue: loads the kept stage file on the kept stage and restores the rest;
// play begins as after the in-session continue.
void progress_resume();
// A game began in this session another way (start, the stage select, the command line): the
// title's continue is the session's own from now on.
void progress_forget_offer();
