// pipola-headless: the game run by a script on the headless backend.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dump/dump.h"
#include "dump/replay_checks.h"
#include "dump/script.h"
#include "dump/state_check.h"
#include "graphics/display.h"
#include "headless/command_line.h"
#include "headless/output_writer.h"
#include "headless/shot.h"
#include "input/joystick.h"
#include "platform/clock.h"
#include "platform/data_files_read.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/headless/headless_control.h"
#include "platform/paths.h"

#include "shell/game_main.h"
#include "shell/options.h"
#include "shell/progress.h"
#include "shell/stage_start.h"

namespace {

static_assert(script::SCRIPT_CLOCK_START == platform::headless::CLOCK_START,
              "a script's first pass reads the clock the harness starts at");

// A shot is the whole screen.
constexpr int SHOT_WIDTH = SCREEN_W;
constexpr int SHOT_HEIGHT = SCREEN_H;

std::string usage() { return options::help_text(headless_option_table()); }

// The state file a "final" command asked for, written when the game closes or the script ends.
std::string final_dump_path;

// --audio: the mix's samples, written as a WAV file at the end.
std::string audio_path;
std::vector<std::int16_t> audio_samples;

std::string wav_file(const std::vector<std::int16_t>& samples)
{
    constexpr std::uint32_t RATE = 48000;
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    out += "RIFF";
    put(36 + data_size, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(2, 2);  // stereo
    put(RATE, 4);
    put(RATE * 4, 4);
    put(4, 2);
    put(16, 2);
    out += "data";
    put(data_size, 4);
    out.append(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    return out;
}

// Main-loop passes since start-up.
std::uint32_t passes = 0;

// --write-recording: the script again, with what a recording says about itself.
struct RecordingOut {
    std::string path;  // empty: none asked for
    std::vector<std::string> lines;  // the script's own lines, without its old checks
    std::vector<std::string> checks;
    dump::CheckCadence cadence;

    void after_pass()
    {
        if (path.empty() || !cadence.due_after_pass()) return;
        checks.push_back(dump::check_line(passes, dump::check_state()));
    }

    bool write()
    {
        if (path.empty()) return true;
        platform::data_files_read::stop();
        if (passes > 0) checks.push_back(dump::end_check_line(dump::check_state()));
        // The script's opening comments stay on top, the version and fields come next.
        std::string text;
        std::size_t i = 0;
        for (; i < lines.size() && !lines[i].empty() && lines[i][0] == '#'; ++i) text += lines[i] + "\n";
        text += std::string("version ") + dump::program_version() + "\n" + dump::check_fields_line(dump::check_state()) + "\n";
        for (; i < lines.size(); ++i) text += lines[i] + "\n";
        for (const auto& [name, hash] : platform::data_files_read::take_new()) text += dump::data_file_line(name, hash) + "\n";
        for (const std::string& line : checks) text += line + "\n";
        return platform::replace_file(path, text.data(), text.size(), false);
    }
};
RecordingOut recording_out;

// What the script's recording says about itself, and where the parting's dumps go (named after
// the script, in the folder the harness was started in).
script::ReplayChecks replay_checks;
std::string parting_dump_base;

bool write_file(const std::string& path, const void* data, std::size_t size);
[[noreturn]] void finish(int status);

// The state after pass `pass` (0: at the end) against the recording's: a replay that parts from
// it stops with status 3, writing the state here and the last one both agreed on.
void check_state(std::uint32_t pass)
{
    const script::ReplayChecks::Outcome got = replay_checks.check(pass);
    if (got.agrees) return;
    std::string fields;
    for (const std::string& f : got.fields) fields += (fields.empty() ? "" : ", ") + f;
    if (fields.empty()) fields = "a field whose short hash agrees by chance";
    std::fprintf(stderr, "pipola-headless: the replay parts from the recording at %s %u (clock %u): %s\n",
                 pass == 0 ? "its end, pass" : "pass", passes, platform::time_get_time(), fields.c_str());
    const std::string here = parting_dump_base + ".pass-" + std::to_string(passes) + ".json";
    const std::string json = dump::peek_state();
    if (!write_file(here, json.data(), json.size())) std::fprintf(stderr, "pipola-headless: cannot write %s\n", here.c_str());
    if (got.last_agreeing == 0) {
        std::fprintf(stderr, "pipola-headless: no earlier check agreed; the replay's state is in %s\n", here.c_str());
    } else {
        const std::string before = parting_dump_base + ".pass-" + std::to_string(got.last_agreeing) + ".json";
        if (!write_file(before, got.agreeing_dump.data(), got.agreeing_dump.size()))
            std::fprintf(stderr, "pipola-headless: cannot write %s\n", before.c_str());
        std::fprintf(stderr,
                     "pipola-headless: the last pass that agreed is %u; the replay's state is in %s, the state both reached "
                     "at pass %u in %s\n",
                     got.last_agreeing, here.c_str(), got.last_agreeing, before.c_str());
    }
    finish(3);
}

[[noreturn]] void finish(int status)
{
    if (status == 0 && passes > 0) check_state(0);
    if (status == 0 && !recording_out.write()) {
        std::fprintf(stderr, "pipola-headless: cannot write the recording %s\n", recording_out.path.c_str());
        status = 1;
    }
    if (!final_dump_path.empty()) {
        const std::string json = dump::dump_state();
        if (!write_file(final_dump_path, json.data(), json.size())) {
            std::fprintf(stderr, "pipola-headless: cannot write %s\n", final_dump_path.c_str());
            if (status == 0) status = 1;
        }
    }
    if (!audio_path.empty()) {
        const std::string wav = wav_file(audio_samples);
        if (!write_file(audio_path, wav.data(), wav.size())) {
            std::fprintf(stderr, "pipola-headless: cannot write %s\n", audio_path.c_str());
            if (status == 0) status = 1;
        }
    }
    // Every shot handed over is on the disk (or known to have failed) before the program ends.
    if (std::string failed; !headless::finish_output(failed)) {
        std::fprintf(stderr, "pipola-headless: cannot write %s\n", failed.c_str());
        if (status == 0) status = 1;
    }
    // The game's threads and files are left as they are: flush what was written and go.
    std::fflush(nullptr);
    std::_Exit(status);
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "pipola-headless: %s\n", what.c_str());
    finish(1);
}

// A command line or script that asks for something that cannot be done.
[[noreturn]] void usage_error(const std::string& what)
{
    std::fprintf(stderr, "pipola-headless: %s\n", what.c_str());
    finish(2);
}

// Makes play begin on the stage that `arg` (FILE[:N]) names, once the file is known to hold
// it; run from the game folder.
bool request_stage(const std::string& arg, std::string& what)
{
    StageStart start;
    if (!parse_stage_start(arg.c_str(), start, what) || !check_stage_start(start, what)) return false;
    request_stage_start(start);
    return true;
}

// Makes every missing folder on the way to file.
void make_parent_folders(const std::string& file)
{
    for (std::size_t i = file.find('/', 1); i != std::string::npos; i = file.find('/', i + 1)) {
        const std::string folder = file.substr(0, i);
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return;
    }
}

// A dump replaces its file only once it is written whole; a failed write (a full disk) leaves
// the file of an earlier run as it was. (Shots go through the output writer.)
bool write_file(const std::string& path, const void* data, std::size_t size)
{
    make_parent_folders(path);
    return platform::replace_file(path, data, size, false);
}

struct Options {
    std::string data = ".";
    std::int64_t seed = script::SCRIPT_DEFAULT_SEED;
    bool sound = true;
    bool joystick = true;
    std::string stage;  // FILE[:N], or empty for the title
    std::string progress;  // the progress file to keep, or empty for none
    std::string audio;  // the WAV file to write the mix into, or empty for none
    std::string script;
    bool strict = false;  // refuse a recording of other data or another version
    std::string write_recording;  // the recording to write, or empty
};

Options parse_options(int argc, char** argv)
{
    Options o;
    options::Parsed parsed;
    std::string error;
    if (!options::parse(headless_option_table(), argc, argv, parsed, error)) fail(error + "\n" + usage());
    for (const options::Given& g : parsed.given) {
        switch (g.option->id) {
        case headless_option::HELP:
            std::fputs(usage().c_str(), stdout);
            finish(0);
        case headless_option::DATA: o.data = g.value; break;
        case headless_option::SEED: {
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(g.value.c_str(), &end, 10);
            if (*end != '\0' || errno != 0) fail("--seed needs a whole number, not '" + g.value + "'");
            o.seed = n;
            break;
        }
        case headless_option::STAGE: {
            o.stage = g.value;
            StageStart start;
            std::string what;
            if (!parse_stage_start(o.stage.c_str(), start, what)) usage_error("--stage: " + what);
            break;
        }
        case headless_option::PROGRESS: o.progress = g.value; break;
        case headless_option::AUDIO: o.audio = g.value; break;
        case headless_option::NOSOUND: o.sound = false; break;
        case headless_option::NOJOYSTICK: o.joystick = false; break;
        case headless_option::STRICT: o.strict = true; break;
        case headless_option::WRITE_RECORDING: o.write_recording = g.value; break;
        default: fail(std::string("option '--") + g.option->name + "' is not handled");
        }
    }
    if (parsed.operands.empty()) fail("no script given\n" + usage());
    if (parsed.operands.size() > 1) fail("only one script may be given\n" + usage());
    o.script = parsed.operands.front();
    return o;
}

std::vector<script::Command> read_script(const std::string& name)
{
    // A script file is a regular file of a size a recording can have; a FIFO, a device or a
    // link to one is refused at once instead of read without end ("-" reads standard input).
    std::istringstream file;
    std::istream* in = &std::cin;
    if (name != "-") {
        std::string text;
        std::string why;
        switch (platform::read_small_file(name, script::MAX_SCRIPT_BYTES, text, why)) {
        case platform::SmallFileRead::read: break;
        case platform::SmallFileRead::missing: fail("cannot read the script " + name + ": " + std::strerror(ENOENT));
        case platform::SmallFileRead::refused: fail("cannot read the script " + name + ": " + why);
        }
        file.str(text);
        in = &file;
    }
    std::vector<script::Command> commands;
    std::string text;
    int line = 0;
    bool seen_wait = false;
    while (std::getline(*in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::optional<script::ScriptError> error;
        auto cmd = script::parse_line(text, line, error);
        if (error) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), error->line, error->what.c_str());
            finish(2);
        }
        if (cmd && cmd->op == script::Op::wait) seen_wait = true;
        if (cmd && cmd->op == script::Op::stage && seen_wait) {
            std::fprintf(stderr, "%s:%d: stage must come before the first wait\n", name.c_str(), line);
            finish(2);
        }
        if (cmd && script::before_start_only(cmd->op) && seen_wait) {
            const std::string word = text.substr(text.find_first_not_of(" \t"));
            std::fprintf(stderr, "%s:%d: %s sets up the start and must come before the first wait\n", name.c_str(), line,
                         word.substr(0, word.find_first_of(" \t")).c_str());
            finish(2);
        }
        if (cmd && cmd->op == script::Op::setting) {
            // A setting the game cannot use is refused here, before anything runs.
            std::vector<SettingsProblem> problems;
            parse_settings(cmd->file, platform_settings_names(), problems);
            if (!problems.empty()) {
                std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), line, problems.front().message.c_str());
                finish(2);
            }
        }
        // A recording written anew says afresh what the session read and reached.
        const bool note = cmd && (cmd->op == script::Op::version || cmd->op == script::Op::data ||
                                  cmd->op == script::Op::check_fields || cmd->op == script::Op::check);
        if (!recording_out.path.empty() && !note) recording_out.lines.push_back(text);
        if (cmd) commands.push_back(std::move(*cmd));
    }
    return commands;
}

class Runner {
public:
    Runner(std::string start_folder, std::string script_name)
        : start_folder_(std::move(start_folder)), script_name_(std::move(script_name))
    {
        parting_dump_base = output_path(script_base_name());
    }

    void run(const script::Command& c)
    {
        using script::Op;
        switch (c.op) {
        case Op::step: step_ = static_cast<std::uint32_t>(c.a); break;
        case Op::wait: wait(static_cast<std::uint32_t>(c.a)); break;
        case Op::key_down: platform::headless::set_key(static_cast<int>(c.a), true); break;
        case Op::key_up: platform::headless::set_key(static_cast<int>(c.a), false); break;
        case Op::joy_down:
        case Op::joy_up: {
            const bool down = c.op == Op::joy_down;
            if (c.a == script::JOY_BACK_BUTTON)
                platform::headless::set_pad_button(PAD_BUTTON_BACK, down);
            else
                platform::headless::set_joystick_button(static_cast<int>(c.a), down);
            break;
        }
        case Op::stick:
            platform::headless::set_joystick_axes(static_cast<std::uint32_t>(c.a), static_cast<std::uint32_t>(c.b));
            break;
        case Op::deactivate: platform::headless::set_active(false); break;
        case Op::activate: platform::headless::set_active(true); break;
        case Op::close: platform::headless::request_close(); break;
        case Op::stage: {
            std::string what;
            if (!request_stage(c.file, what)) {
                std::fprintf(stderr, "%s:%d: %s\n", script_name_.c_str(), c.line, what.c_str());
                finish(2);
            }
            break;
        }
        case Op::seed: platform::headless::set_calendar_seconds(c.a); break;
        case Op::nosound: platform::headless::set_sound_available(false); break;
        case Op::nojoystick: platform::headless::set_joystick_present(false); break;
        case Op::setting: settings_text_ += c.file + "\n"; break;
        case Op::final_dump: final_dump_path = output_path(c.file); break;
        case Op::dump: {
            const std::string json = dump::dump_state();
            if (!write_file(output_path(c.file), json.data(), json.size())) fail("cannot write " + c.file);
            break;
        }
        case Op::version:
        case Op::data:
        case Op::check_fields:
        case Op::check: break;  // taken before the run
        case Op::shot: {
            // A screen of another size (none shown yet) comes out black.
            const platform::headless::Screen& screen = platform::headless::screen();
            const bool whole = screen.width == SHOT_WIDTH && screen.height == SHOT_HEIGHT;
            std::vector<std::uint8_t> bmp = headless::take_output_buffer();
            headless::encode_bmp8(bmp, SHOT_WIDTH, SHOT_HEIGHT, whole ? screen.pixels.data() : nullptr, SHOT_WIDTH, screen.palette);
            std::string failed;
            if (!headless::write_output(output_path(c.file), c.file, std::move(bmp), failed)) fail("cannot write " + failed);
            break;
        }
        }
    }

private:
    // Output files are named from the folder the harness was started in.
    std::string output_path(const std::string& file) const
    {
        if (!file.empty() && file[0] == '/') return file;
        return start_folder_ + file;
    }

    void wait(std::uint32_t ms)
    {
        if (!started_) {
            started_ = true;
            begin_settings();
            if (!game_startup()) finish(0);  // the display could not be set up: the game ends
        }
        const std::uint32_t begin = platform::time_get_time();
        while (platform::time_get_time() - begin < ms) {
            // A closed game ends the run before the clock moves on, so the final state file
            // reads the clock of the pass that closed it.
            const bool running = game_main_loop_pass();
            ++passes;
            if (replay_checks.due(passes)) check_state(passes);
            recording_out.after_pass();
            if (!running) finish(0);
            platform::headless::advance_time(step_);
        }
    }

    // The game starts on the defaults changed by the script's setting lines, as the session
    // it replays started on its settings file; the harness keeps no settings of its own.
    void begin_settings() const
    {
        if (settings_text_.empty()) return;
        const SettingsNames names = platform_settings_names();
        std::vector<SettingsProblem> problems;  // none: each line was checked as it was read
        options_begin(parse_settings(settings_text_, names, problems), default_settings(names), nullptr);
    }

    // The script's file name without its folder (dumps of a parting are named after it).
    std::string script_base_name() const
    {
        if (script_name_ == "-") return "replay";
        const std::size_t slash = script_name_.rfind('/');
        return slash == std::string::npos ? script_name_ : script_name_.substr(slash + 1);
    }

    std::string start_folder_;
    std::string script_name_;
    std::uint32_t step_ = 1;
    bool started_ = false;
    std::string settings_text_;
};

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse_options(argc, argv);
    const std::string start_folder = platform::working_folder();
    recording_out.path = platform::path_from(start_folder, options.write_recording);
    const auto commands = read_script(options.script);

    platform::headless::reset();
    platform::headless::set_calendar_seconds(options.seed);
    platform::headless::set_sound_available(options.sound);
    platform::headless::set_joystick_present(options.joystick);

    const std::string progress = platform::path_from(start_folder, options.progress);
    if (chdir(options.data.c_str()) != 0) fail("cannot enter the game folder " + options.data + ": " + std::strerror(errno));
    platform::set_program_folder(platform::working_folder());
    if (!recording_out.path.empty()) platform::data_files_read::start(platform::working_folder());

    if (!options.stage.empty()) {
        std::string what;
        if (!request_stage(options.stage, what)) usage_error("--stage " + options.stage + ": " + what);
    }

    if (!progress.empty()) progress_use_file(progress);
    if (!options.audio.empty()) {
        audio_path = platform::path_from(start_folder, options.audio);
        platform::headless::capture_sound(&audio_samples);
    }

    // A recording made with other data or by another version may part from its replay: say
    // so first, and with --strict go no further.
    for (const auto& c : commands) replay_checks.add(c);
    const std::vector<std::string> differences = replay_checks.differences();
    for (const std::string& d : differences) std::fprintf(stderr, "pipola-headless: %s: %s\n", options.script.c_str(), d.c_str());
    if (!differences.empty() && options.strict) usage_error("the recording does not match this game (--strict)");

    Runner runner(start_folder, options.script);
    for (const auto& c : commands) runner.run(c);
    finish(0);
}
