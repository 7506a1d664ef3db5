// pipola: the game on the real display. Like a desktop shortcut it starts in its game folder
// (its own folder, or the installed data), so its data files are found wherever it is run from.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/command_line.h"
#include "app/replay_viewer.h"
#include "app/session_recorder.h"
#include "app/start_failure.h"
#include "app/user_files.h"
#include "core/settings.h"
#include "dump/dump.h"
#include "dump/state_check.h"
#include "platform/key_bindings.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "platform/real_backend.h"
#include "platform/sound_device.h"
#include "shell/game_folder.h"
#include "shell/game_main.h"
#include "shell/options.h"
#include "shell/progress.h"
#include "shell/stage_start.h"

namespace {

// The window's start mode from the settings, unless the command line chose one; the rest of
// the settings go in through options_begin.
void apply_start_mode(const Settings& s, const GameOptions& o)
{
    platform::real::set_start_mode(o.fullscreen.value_or(s.fullscreen), o.window_scale.value_or(s.window_scale));
    platform::real::set_vsync(s.vsync);
}

// The options screen's changes go into the settings file at once.
bool save_settings(const Settings& s)
{
    std::string error;
    if (save_settings_file(settings_file_path(), s, platform_settings_names(), error)) return true;
    std::fprintf(stderr, "pipola: %s; the change holds until the game ends\n", error.c_str());
    return false;
}

// A game folder that cannot be written (an installed game) keeps the player's files in the
// user's data folder, which is read before it.
void use_user_folder_if_needed()
{
    if (folder_is_writable(".")) return;
    const std::string user = user_data_folder();
    if (!make_folders(user + "stg")) {
        std::fprintf(stderr, "pipola: cannot make the folder %s for the game's files: %s\n", user.c_str(), std::strerror(errno));
        return;
    }
    platform::set_user_folder(user);
}

// Says why the window could not be opened, after the game's own message; the status of a
// failed start.
int window_failed()
{
    std::fputs(window_failure_line(platform::real::window_failure(), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")).c_str(), stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    GameOptions options;
    std::string out;
    std::string err;
    switch (parse_command_line(argc, argv, options, out, err)) {
    case CommandLineResult::exit_success: std::fputs(out.c_str(), stdout); return 0;
    case CommandLineResult::exit_usage: std::fputs(err.c_str(), stderr); return 2;
    case CommandLineResult::run: break;
    }
    platform::real::begin_choosing_renderer();

    // A folder without the game's data is refused before anything is read or written.
    std::string game_folder = options.data_folder.empty() ? default_game_folder(platform::executable_folder()) : options.data_folder;
    if (!game_folder.empty() && game_folder.back() != '/') game_folder += '/';
    if (const std::string missing = game_data_missing(game_folder); !missing.empty()) {
        if (!options.data_folder.empty()) {
            std::fprintf(stderr, "pipola: --data %s: not a game folder (%s)\n", options.data_folder.c_str(), missing.c_str());
            return 2;
        }
        std::fprintf(stderr, "pipola: no game data in %s (%s), nor installed beside it\n", game_folder.c_str(), missing.c_str());
        return 1;
    }

    const SettingsNames names = platform_settings_names();
    const Settings settings = load_settings_file(settings_file_path(), names);
    const Settings defaults = default_settings(names);
    apply_start_mode(settings, options);
    options_begin(settings, defaults, save_settings);
    if (options.no_sound) platform::real::disable_sound();
    if (options.no_joystick) platform::real::disable_joystick();

    // Output files named on the command line are taken from where the program was started.
    const std::string start_folder = platform::working_folder();
    if (!platform::enter_native_folder(game_folder)) {
        std::fprintf(stderr, "pipola: cannot enter the game folder %s: %s\n", game_folder.c_str(), std::strerror(errno));
        return 1;
    }
    if (!options.data_folder.empty() || game_folder != platform::executable_folder())
        platform::set_program_folder(platform::working_folder());
    use_user_folder_if_needed();

    if (!options.stage.empty()) {
        StageStart start;
        std::string what;
        if (!parse_stage_start(options.stage.c_str(), start, what) || !check_stage_start(start, what)) {
            std::fprintf(stderr, "pipola: --stage %s: %s\n", options.stage.c_str(), what.c_str());
            return 2;
        }
        request_stage_start(start);
    }

    // --replay: the recording in the window, at its own pace.
    if (!options.replay.empty()) {
        const std::string path = platform::path_from(start_folder, options.replay);
        const auto machine = real_viewer_machine();
        ReplayViewer viewer(*machine);
        std::string error;
        if (!viewer.load(path, error) || !viewer.prepare(error)) {
            std::fprintf(stderr, "pipola: %s\n", error.c_str());
            return 2;
        }
        if (!game_startup()) return window_failed();
        return viewer.run();
    }

    SessionRecorder recorder;
    if (!options.record.empty()) {
        std::string error;
        if (!recorder.open(platform::path_from(start_folder, options.record), error)) std::fprintf(stderr, "pipola: %s; the game runs without recording\n", error.c_str());
    }
    if (options.seed || recorder.active())
        platform::real::set_calendar_seconds(options.seed.value_or(static_cast<std::int64_t>(std::time(nullptr))));
    dump::set_audio_log(recorder.active());
    if (recorder.active()) recorder.prepare(options.stage, dump::program_version());
    // A recorded session leaves the progress alone: its replay could not read it.
    if (!recorder.active()) {
        if (make_folders(user_data_folder()))
            progress_use_file(user_data_folder() + "progress.txt");
        else
            std::fprintf(stderr, "pipola: cannot make the folder %s: %s; progress is not kept\n", user_data_folder().c_str(),
                         std::strerror(errno));
    }

    // The game's entry answers 1 for a game ended by the player, which leaves with the status
    // a Linux desktop and a shell take for success, and 0 when there was no display (after
    // saying so), a failed start.
    if (!recorder.active()) return game_main() == 0 ? window_failed() : 0;
    // A recorded session runs the same passes, each on its own millisecond of the pass clock,
    // with the recorder looking at what every pass saw.
    if (!game_startup()) return window_failed();
    recorder.started();
    recorder.record_until_closed();
    return 0;
}
