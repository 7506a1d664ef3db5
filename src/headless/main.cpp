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
#include "headless/command_line.h"
#include "headless/script.h"
#include "headless/shot.h"
#include "platform/clock.h"
#include "platform/file_write.h"
#include "platform/headless/headless_control.h"
#include "platform/paths.h"

#include "shell/game_main.h"
#include "shell/progress.h"
#include "shell/stage_start.h"

namespace {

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

bool write_file(const std::string& path, const void* data, std::size_t size);

[[noreturn]] void finish(int status)
{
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

// A dump or shot replaces its file only once it is written whole; a failed write (a full disk)
// leaves the file of an earlier run as it was.
bool write_file(const std::string& path, const void* data, std::size_t size)
{
    make_parent_folders(path);
    return platform::replace_file(path, data, size, false);
}

struct Options {
    std::string data = ".";
    std::int64_t seed = 1;
    bool sound = true;
    bool joystick = true;
    std::string stage;  // FILE[:N], or empty for the title
    std::string progress;  // the progress file to keep, or empty for none
    std::string audio;  // the WAV file to write the mix into, or empty for none
    std::string script;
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
        }
    }
    if (parsed.operands.empty()) fail("no script given\n" + usage());
    if (parsed.operands.size() > 1) fail("only one script may be given\n" + usage());
    o.script = parsed.operands.front();
    return o;
}

std::vector<headless::Command> read_script(const std::string& name)
{
    std::ifstream file;
    std::istream* in = &std::cin;
    if (name != "-") {
        file.open(name);
        if (!file) fail("cannot read the script " + name + ": " + std::strerror(errno));
        in = &file;
    }
    std::vector<headless::Command> commands;
    std::string text;
    int line = 0;
    bool seen_wait = false;
    while (std::getline(*in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::optional<headless::ScriptError> error;
        auto cmd = headless::parse_line(text, line, error);
        if (error) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), error->line, error->what.c_str());
            finish(2);
        }
        if (cmd && cmd->op == headless::Op::wait) seen_wait = true;
        if (cmd && cmd->op == headless::Op::stage && seen_wait) {
            std::fprintf(stderr, "%s:%d: stage must come before the first wait\n", name.c_str(), line);
            finish(2);
        }
        if (cmd && headless::before_start_only(cmd->op) && seen_wait) {
            const std::string word = text.substr(text.find_first_not_of(" \t"));
            std::fprintf(stderr, "%s:%d: %s sets up the start and must come before the first wait\n", name.c_str(), line,
                         word.substr(0, word.find_first_of(" \t")).c_str());
            finish(2);
        }
        if (cmd) commands.push_back(std::move(*cmd));
    }
    return commands;
}

constexpr int PAD_BACK_BUTTON = 4;  // SDL's number for the controller's Back

class Runner {
public:
    Runner(std::string start_folder, std::string script_name)
        : start_folder_(std::move(start_folder)), script_name_(std::move(script_name)) {}

    void run(const headless::Command& c)
    {
        using headless::Op;
        switch (c.op) {
        case Op::step: step_ = static_cast<std::uint32_t>(c.a); break;
        case Op::wait: wait(static_cast<std::uint32_t>(c.a)); break;
        case Op::key_down: platform::headless::set_key(static_cast<int>(c.a), true); break;
        case Op::key_up: platform::headless::set_key(static_cast<int>(c.a), false); break;
        case Op::joy_down:
        case Op::joy_up: {
            const bool down = c.op == Op::joy_down;
            if (c.a == headless::JOY_BACK_BUTTON)
                platform::headless::set_pad_button(PAD_BACK_BUTTON, down);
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
        case Op::final_dump: final_dump_path = output_path(c.file); break;
        case Op::dump: {
            const std::string json = dump::dump_state();
            if (!write_file(output_path(c.file), json.data(), json.size())) fail("cannot write " + c.file);
            break;
        }
        case Op::shot: {
            const auto screen = platform::headless::screen();
            const int w = 640;
            const int h = 480;
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h, 0);
            if (screen.width == w && screen.height == h) pixels = screen.pixels;
            const auto bmp = headless::encode_bmp8(w, h, pixels.data(), w, screen.palette);
            if (!write_file(output_path(c.file), bmp.data(), bmp.size())) fail("cannot write " + c.file);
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
            if (!game_startup()) finish(0);  // the display could not be set up: the game ends
        }
        const std::uint32_t begin = platform::time_get_time();
        while (platform::time_get_time() - begin < ms) {
            // A closed game ends the run before the clock moves on, so the final state file
            // reads the clock of the pass that closed it.
            if (!game_main_loop_pass()) finish(0);
            platform::headless::advance_time(step_);
        }
    }

    std::string start_folder_;
    std::string script_name_;
    std::uint32_t step_ = 1;
    bool started_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse_options(argc, argv);
    const std::string start_folder = platform::working_folder();
    const auto commands = read_script(options.script);

    platform::headless::reset();
    platform::headless::set_calendar_seconds(options.seed);
    platform::headless::set_sound_available(options.sound);
    platform::headless::set_joystick_present(options.joystick);

    const std::string progress =
        options.progress.empty() || options.progress[0] == '/' ? options.progress : start_folder + options.progress;
    if (chdir(options.data.c_str()) != 0) fail("cannot enter the game folder " + options.data + ": " + std::strerror(errno));
    platform::set_program_folder(platform::working_folder());

    if (!options.stage.empty()) {
        std::string what;
        if (!request_stage(options.stage, what)) usage_error("--stage " + options.stage + ": " + what);
    }

    if (!progress.empty()) progress_use_file(progress);
    if (!options.audio.empty()) {
        audio_path = options.audio[0] == '/' ? options.audio : start_folder + options.audio;
        platform::headless::capture_sound(&audio_samples);
    }

    Runner runner(start_folder, options.script);
    for (const auto& c : commands) runner.run(c);
    finish(0);
}
