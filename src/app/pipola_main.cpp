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
#include "app/settings.h"
#include "app/start_failure.h"
#include "app/user_files.h"
#include "dump/dump.h"
#include "dump/state_check.h"
#include "platform/key_bindings.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "platform/real_backend.h"
#include "platform/sound_device.h"
#include "shell/game_folder.h"
#include "shell/game_main.h"
#include "shell/stage_start.h"

namespace {

void apply_settings(const Settings& s, const Settings& defaults, const GameOptions& o)
{
    platform::real::set_start_mode(o.fullscreen.value_or(s.fullscreen), o.window_scale.value_or(s.window_scale));
    platform::real::set_vsync(s.vsync);
    sound_set_volumes(s.music_volume, s.effects_volume);
    std::vector<platform::KeyBinding> bindings;
    for (const auto& [scancode, vk] : changed_key_bindings(s, defaults)) bindings.push_back({scancode, vk});
    platform::set_key_bindings(bindings);
    int buttons[GAME_BUTTONS];
    for (int b = 0; b < GAME_BUTTONS; ++b) buttons[b] = s.pad_buttons[static_cast<std::size_t>(b)];
    platform::real::set_controller_buttons(buttons);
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

    const SettingsNames names{platform::real::scancode_from_name, platform::real::controller_button_from_name};
    apply_settings(load_settings_file(settings_file_path(), names), default_settings(names), options);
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
        const std::string path = options.replay[0] == '/' ? options.replay : start_folder + options.replay;
        const auto machine = real_viewer_machine();
        ReplayViewer viewer(*machine);
        std::string error;
        if (!viewer.load(path, error) || !viewer.prepare(error)) {
            std::fprintf(stderr, "pipola: %s\n", error.c_str());
            return 2;
        }
        if (!game_startup()) return 0;
        return viewer.run();
    }

    SessionRecorder recorder;
    if (!options.record.empty()) {
        std::string path = options.record;
        if (path[0] != '/') path = start_folder + path;
        std::string error;
        if (!recorder.open(path, error)) std::fprintf(stderr, "pipola: %s; the game runs without recording\n", error.c_str());
    }
    if (options.seed || recorder.active())
        platform::real::set_calendar_seconds(options.seed.value_or(static_cast<std::int64_t>(std::time(nullptr))));
    dump::set_audio_log(recorder.active());
    if (recorder.active()) recorder.prepare(options.stage, dump::program_version());

    // The game's entry answers 1 for a game ended by the player, which leaves with the status
    // a Linux desktop and a shell take for success, and 0 when there was no display (after
    // saying so), a failed start.
    if (!recorder.active()) return game_main() == 0 ? window_failed() : 0;
    // A recorded session runs the same passes, each on its own millisecond of the pass clock,
    // with the recorder looking at what every pass saw.
    if (!game_startup()) return window_failed();
    recorder.started();
    for (;;) {
        recorder.before_pass();
        const bool running = game_main_loop_pass();
        recorder.after_pass();
        if (!running) break;
    }
    recorder.finish();
    return 0;
}
