#include "shell/stage_start.h"

#include <cstdlib>
#include <cstring>

#include "core/game_state.h"
#include "core/random.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "play/play_types.h"
#include "shell/progress.h"
#include "shell/screens.h"
#include "stage/stage_loader.h"
#include "stage/stage_types.h"

namespace {

// Set once from the command line, before start-up, and taken once.
char requested_file[STAGE_NAME_MAX + 1];
int32_t requested_stage = -1;

bool all_digits(const char* text)
{
    if (*text == '\0') return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9') return false;
    return true;
}

}  // namespace

bool parse_stage_start(const char* arg, StageStart& out, std::string& error)
{
    std::string text = arg ? arg : "";
    int32_t stage_number = 1;
    // "FILE:N" when what follows the last colon is a number; otherwise the colon is part of
    // the name.
    const std::size_t colon = text.rfind(':');
    if (colon != std::string::npos && all_digits(text.c_str() + colon + 1)) {
        const long n = std::strtol(text.c_str() + colon + 1, nullptr, 10);
        if (n < 1 || n > MAX_STAGES || colon + 1 + 3 < text.size()) {
            error = "the stage number must be 1 to " + std::to_string(MAX_STAGES) + ", not '" +
                    text.substr(colon + 1) + "'";
            return false;
        }
        stage_number = static_cast<int32_t>(n);
        text.erase(colon);
    }
    if (text.empty()) {
        error = "no stage file named";
        return false;
    }
    out.file = platform::utf8_to_cp932(text);
    out.stage_index = stage_number - 1;
    return true;
}

bool check_stage_start(const StageStart& start, std::string& error)
{
    const std::string shown = platform::cp932_to_utf8(start.file);
    if (!platform::name_stays_inside(start.file) || start.file.size() > STAGE_NAME_MAX) {
        error = "'" + shown + "' is not a name inside the stage folder";
        return false;
    }
    const uint32_t saved_random = random_state;
    const int stage_count = read_stage_file(start.file.c_str());
    clear_world();
    random_state = saved_random;
    if (stage_count < 0) {
        error = "cannot read the stage file '" + shown + "'";
        return false;
    }
    if (stage_count == 0) {
        error = "'" + shown + "' holds no stages";
        return false;
    }
    if (start.stage_index >= stage_count) {
        error = "'" + shown + "' has " + std::to_string(stage_count) + " stage" +
                (stage_count == 1 ? "" : "s") + ", not " + std::to_string(start.stage_index + 1);
        return false;
    }
    return true;
}

void request_stage_start(const StageStart& start)
{
    std::strncpy(requested_file, start.file.c_str(), STAGE_NAME_MAX);
    requested_file[STAGE_NAME_MAX] = '\0';
    requested_stage = start.stage_index;
}

void begin_requested_stage()
{
    if (requested_stage < 0) return;
    const int32_t stage = requested_stage;
    requested_stage = -1;
    // What the start item and the stage select leave behind when they start a game.
    paused = 0;
    game_state = STATE_PLAY;
    load_stage_file_at(requested_file, stage);
    stage_timer = 0;
    game_started = 1;
    progress_forget_offer();
}
