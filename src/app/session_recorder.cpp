#include "app/session_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "audio/sound.h"
#include "dump/dump.h"
#include "dump/script.h"
#include "dump/state_check.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/content_hash.h"
#include "platform/data_files_read.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "platform/real_backend.h"
#include "shell/game_main.h"
#include "shell/options.h"

SessionRecorder::SessionRecorder() = default;

SessionRecorder::~SessionRecorder() = default;

bool SessionRecorder::open(const std::string& path, std::string& error)
{
    path_ = path;
    std::string why;
    for (const std::string& target : {path, path + ".json"}) {
        if (!platform::can_replace(target, why)) {
            error = "cannot record into " + target + ": " + why;
            return false;
        }
    }
    if (!script_file_.create(path)) {
        error = "cannot record into " + path + ": " + std::strerror(errno);
        return false;
    }
    script_ = std::make_unique<SessionScript>(&SessionRecorder::write, this);
    active_ = true;
    return true;
}

bool SessionRecorder::resume(const std::string& path, const std::string& head, std::uint32_t passes, std::uint32_t step,
                             const std::array<bool, 256>& keys, const platform::JoystickState& joystick, std::string& error)
{
    if (!open(path, error)) return false;
    passes_ = passes;
    platform::real::hold_back_closes();
    platform::data_files_read::start(platform::working_folder());
    write(this, head);
    if (!writing()) {
        error = "could not write " + path;
        return false;
    }
    script_->resume(step, keys, joystick);
    return true;
}

void SessionRecorder::write(void* self, const std::string& text)
{
    auto* r = static_cast<SessionRecorder*>(self);
    if (!r->writing()) return;
    if (!r->script_file_.append(text)) return r->stop("could not write the recording");
    if (r->script_file_.published()) return;
    if (!r->script_file_.publish()) return r->stop("could not put the recording in place at");
    // The state file of an earlier recording of this name does not belong to the new one.
    std::string why;
    const std::string state_path = r->path_ + ".json";
    if (platform::can_replace(state_path, why)) unlink(state_path.c_str());
}

void SessionRecorder::stop(const char* what)
{
    std::fprintf(stderr, "pipola: %s %s: %s; the recording stops here\n", what, path_.c_str(), std::strerror(errno));
    script_file_.close();
}

void SessionRecorder::prepare(const std::string& stage, const std::string& version)
{
    stage_ = stage;
    version_ = version;
    platform::data_files_read::start(platform::working_folder());
    // The replay's clock starts where the harness's does, so the two read the same stamps.
    platform::real::use_pass_clock(script::SCRIPT_CLOCK_START);
    platform::real::use_clocked_sound();
    platform::real::hold_back_closes();
}

namespace {

// The settings file's lines, one for each setting, as settings_text_with writes them.
std::vector<std::string> settings_lines(const Settings& settings, const SettingsNames& names)
{
    std::vector<std::string> lines;
    const std::string text = settings_text_with("", settings, names);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(text.find('\n', i), text.size());
        if (end > i) lines.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return lines;
}

// The lines of the settings in force that differ from the defaults' own: what the replay
// needs to start where this session started, whatever settings file it finds.
std::vector<std::string> changed_settings_lines()
{
    const SettingsNames names = platform_settings_names();
    const std::vector<std::string> defaults = settings_lines(options_defaults(), names);
    std::vector<std::string> changed;
    for (const std::string& line : settings_lines(options_settings(), names))
        if (std::find(defaults.begin(), defaults.end(), line) == defaults.end()) changed.push_back(line);
    return changed;
}

}  // namespace

void SessionRecorder::started()
{
    if (!active()) return;
    SessionStart start;
    start.seed = platform::calendar_seconds();
    start.sound = sound_available != 0;
    start.joystick = platform::real::last_joystick_reading(start.joystick_rest);
    start.f10_held = page_flip_mode != 0;
    start.stage = stage_;
    const std::size_t slash = path_.rfind('/');
    start.final_dump = path_.substr(slash == std::string::npos ? 0 : slash + 1) + ".replay.json";
    start.version = version_;
    start.settings = changed_settings_lines();
    script_->start(start);
    script_->note(dump::check_fields_line(dump::check_state()));
    note_data_files();
}

void SessionRecorder::note_data_files()
{
    for (const auto& [name, hash] : platform::data_files_read::take_new()) script_->note(dump::data_file_line(name, hash));
}

void SessionRecorder::note_check()
{
    script_->note(dump::check_line(passes_, dump::check_state()));
}

void SessionRecorder::before_pass()
{
    if (!active()) return;
    input_.close = platform::real::close_was_asked();
    if (input_.close) platform::real::release_close();
    pass_time_ = platform::real::begin_pass();
    for (int vk = 0; vk < 256; ++vk) input_.keys[static_cast<std::size_t>(vk)] = platform::key_is_down(vk);
}

void SessionRecorder::after_pass()
{
    if (!active()) return;
    input_.joystick_read = platform::real::last_joystick_reading(input_.joystick);
    ++passes_;
    if (writing()) {
        note_data_files();
        if (check_cadence_.due_after_pass()) note_check();
    }
    script_->pass(pass_time_, input_);
    script_->pass_end(platform::real::pass_clock_now());
}

void SessionRecorder::finish()
{
    if (!active_) return;
    active_ = false;
    platform::data_files_read::stop();
    if (writing()) {
        note_data_files();
        script_->note(dump::end_check_line(dump::check_state()));
        script_->finish();
    }
    if (writing() && !script_file_.close())
        std::fprintf(stderr, "pipola: could not write the recording %s: %s\n", path_.c_str(), std::strerror(errno));
    const std::string json = dump::dump_state();
    if (!platform::replace_file(path_ + ".json", json.data(), json.size(), false))
        std::fprintf(stderr, "pipola: could not write %s.json: %s\n", path_.c_str(), std::strerror(errno));
}

void SessionRecorder::record_until_closed()
{
    for (;;) {
        before_pass();
        const bool running = game_main_loop_pass();
        after_pass();
        if (!running) break;
    }
    finish();
}
