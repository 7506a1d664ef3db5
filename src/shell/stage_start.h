#pragma once
// Starting play at once on a chosen stage of a chosen stage file, as the command line asks:
// as if the title's start item had loaded that file and the stage select had picked the stage.

#include <cstdint>
#include <string>

struct StageStart {
    std::string file;  // a name inside the stage folder, in code page 932
    int32_t stage_index = 0;  // 0-based
};

// Reads "FILE" or "FILE:N" (N counted from 1) as given on a command line (the file name in
// the system's own encoding). False, with a message in `error`, for an empty name or a stage
// number outside 1 to 20.
bool parse_stage_start(const char* arg, StageStart& out, std::string& error);

// Whether the file lies inside the stage folder, reads as a stage file and holds the stage.
// Run from the game folder before start-up: it reads the file into the world tables and
// leaves them empty again, and the random generator as it was.
bool check_stage_start(const StageStart& start, std::string& error);

// Makes the game begin on that stage as soon as the start-up tables are read, instead of
// showing the title.
void request_stage_start(const StageStart& start);

// Starts the requested stage, if there is one; called once the start-up tables are read.
void begin_requested_stage();
