#include "app/replay_viewer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/session_script.h"
#include "core/game_state.h"
#include "dump/dump.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "platform/clock.h"
#include "platform/file_read.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "shell/game_main.h"
#include "shell/options.h"
#include "shell/stage_start.h"

namespace {

// How often the bottom line is drawn again while nothing moves.
constexpr double STILL_STATUS_MS = 100;

class RealMachine : public ViewerMachine {
public:
    bool take_key(platform::real::ViewerKey& key) override { return platform::real::take_viewer_key(key); }
    double real_ms() override
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void rest_ms(double ms) override { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }
};

bool is_game_key(int vk) { return vk != 0 && script::key_name(vk) != nullptr; }

}  // namespace

std::unique_ptr<ViewerMachine> real_viewer_machine() { return std::make_unique<RealMachine>(); }

ReplayViewer::ReplayViewer(ViewerMachine& machine) : machine_(machine) {}

bool ReplayViewer::load(const std::string& path, std::string& error)
{
    path_ = path;
    std::string text;
    std::string why;
    switch (platform::read_small_file(path, script::MAX_SCRIPT_BYTES, text, why)) {
    case platform::SmallFileRead::read: break;
    case platform::SmallFileRead::missing: why = std::strerror(ENOENT); [[fallthrough]];
    case platform::SmallFileRead::refused: error = "cannot read the recording " + path + ": " + why; return false;
    }
    std::size_t at = 0;
    int line = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string one = text.substr(at, end - at);
        if (!one.empty() && one.back() == '\r') one.pop_back();
        lines_.push_back(one);
        ++line;
        std::optional<script::ScriptError> bad;
        if (auto cmd = script::parse_line(one, line, bad)) commands_.push_back(std::move(*cmd));
        if (bad) {
            error = path + ":" + std::to_string(bad->line) + ": " + bad->what;
            return false;
        }
        at = end + 1;
    }
    return true;
}

bool ReplayViewer::prepare(std::string& error)
{
    bool joystick = true;
    std::string settings_text;
    // A script that names no seed runs on pipola-headless's, as the solver's runs do.
    platform::real::set_calendar_seconds(script::SCRIPT_DEFAULT_SEED);
    for (const script::Command& c : commands_) {
        if (c.op == script::Op::wait) break;
        switch (c.op) {
        case script::Op::seed: platform::real::set_calendar_seconds(c.a); break;
        case script::Op::nosound: platform::real::disable_sound(); break;
        case script::Op::setting: settings_text += c.file + "\n"; break;
        case script::Op::nojoystick:
            platform::real::disable_joystick();
            joystick = false;
            break;
        case script::Op::stage: {
            StageStart start;
            if (!parse_stage_start(c.file.c_str(), start, error) || !check_stage_start(start, error)) {
                error = path_ + ":" + std::to_string(c.line) + ": " + error;
                return false;
            }
            request_stage_start(start);
            break;
        }
        default: break;
        }
    }
    // The recording plays on the settings it was made with, as the harness replays it, not on
    // the player's; what its options screen changes is not kept in the player's file.
    const SettingsNames names = platform_settings_names();
    std::vector<SettingsProblem> problems;
    options_begin(parse_settings(settings_text, names, problems), default_settings(names), nullptr);
    for (const SettingsProblem& p : problems) std::fprintf(stderr, "pipola: %s: setting: %s\n", path_.c_str(), p.message.c_str());
    for (const script::Command& c : commands_) checks_.add(c);
    for (const std::string& d : checks_.differences()) std::fprintf(stderr, "pipola: %s: %s\n", path_.c_str(), d.c_str());

    platform::real::use_replay_input();
    // The window's close, Alt+F4 and SIGTERM end the viewer at once, also while it is paused
    // and the game runs no pass that could take them.
    platform::real::hold_back_closes();
    platform::real::use_pass_clock(script::SCRIPT_CLOCK_START);
    platform::real::use_clocked_sound();
    if (joystick) platform::real::replay_joystick(joystick_);
    player_ = std::make_unique<script::Player>(commands_, *this, script::SCRIPT_CLOCK_START);
    // The keys held at the start (F10 for page flipping) are down before start-up.
    for (const script::Command& c : commands_) {
        if (c.op == script::Op::wait) break;
        if (c.op == script::Op::key_down) key(static_cast<int>(c.a), true);
    }
    return true;
}

void ReplayViewer::key(int vk, bool down)
{
    keys_[static_cast<std::size_t>(vk) & 255u] = down;
    platform::real::replay_key(vk, down);
}

void ReplayViewer::joystick_button(int button, bool down)
{
    const std::uint32_t bit = 1u << (button - 1);
    joystick_.buttons = down ? (joystick_.buttons | bit) : (joystick_.buttons & ~bit);
    platform::real::replay_joystick(joystick_);
}

void ReplayViewer::stick(std::uint32_t x, std::uint32_t y)
{
    joystick_.x = x;
    joystick_.y = y;
    platform::real::replay_joystick(joystick_);
}

void ReplayViewer::active(bool on) { platform::real::replay_active(on); }

void ReplayViewer::close() { platform::real::replay_close(); }

// The file is the harness's to write; the viewer takes only what writing it does to the state.
void ReplayViewer::state_dumped() { dump::dump_state(); }

std::string ReplayViewer::status_line() const
{
    char speed[16];
    std::snprintf(speed, sizeof speed, "%gx", this->speed());
    std::string held;
    for (int vk = 0; vk < 256; ++vk)
        if (keys_[static_cast<std::size_t>(vk)])
            if (const char* name = script::key_name(vk)) held += std::string(" ") + name;
    const std::uint32_t clock = player_ ? player_->next_clock() : script::SCRIPT_CLOCK_START;
    return "pass " + std::to_string(passes()) + "  " + std::to_string((clock - script::SCRIPT_CLOCK_START) / 1000) + "." +
           std::to_string((clock - script::SCRIPT_CLOCK_START) / 100 % 10) + " s  " + speed + (paused_ ? "  paused" : "") +
           (ended_ ? "  end" : "") + "  keys:" + (held.empty() ? " -" : held);
}

std::string ReplayViewer::head_up_to_now() const
{
    std::string head;
    const int played = player_ ? player_->lines_played() : 0;
    const std::size_t slash = path_.rfind('/');
    const std::string own = path_.substr(slash == std::string::npos ? 0 : slash + 1) + ".from-" + std::to_string(passes());
    for (int i = 0; i < played && i < static_cast<int>(lines_.size()); ++i) {
        std::optional<script::ScriptError> bad;
        const auto cmd = script::parse_line(lines_[static_cast<std::size_t>(i)], i + 1, bad);
        // The checks of passes not played yet, and the end's, belong to the rest of the recording.
        if (cmd && cmd->op == script::Op::check && (cmd->a == 0 || cmd->a > passes())) continue;
        if (cmd && cmd->op == script::Op::final_dump) continue;
        head += lines_[static_cast<std::size_t>(i)] + "\n";
    }
    head += "final " + own + ".replay.json\n";
    if (player_ && player_->played_of_wait() > 0) head += "wait " + std::to_string(player_->played_of_wait()) + "\n";
    head += "# the player took over here\n";
    return head;
}

void ReplayViewer::show_status()
{
    if (page_flip_mode) return;  // a flip would show the other page
    debug_print(4, 466, "%s", status_line().c_str());
    // The status line is the viewer's, not a picture of the game's, which the frame counter counts.
    present_uncounted(0, 0);
}

bool ReplayViewer::play_pass()
{
    std::uint32_t clock = 0;
    if (!player_->next_pass(clock)) {
        if (!ended_) {
            // The recording's end is checked, as the harness checks it, with the clock moved
            // on past the last pass by the step.
            platform::real::set_pass_clock(player_->next_clock());
            check_state(0);
        }
        ended_ = true;
        return false;
    }
    // The pass runs when its clock comes at the present speed.
    const double due = real_anchor_ + (clock - clock_anchor_) / speed();
    const double now = machine_.real_ms();
    if (due > now) machine_.rest_ms(due - now);
    const std::uint32_t stamp = last_frame_time;
    platform::real::set_pass_clock(clock);
    const bool running = game_main_loop_pass();
    player_->pass_ran(platform::time_get_time());
    if (checks_.due(passes())) check_state(passes());
    if (!running) {
        check_state(0);
        game_closed_ = true;
        return false;
    }
    if (last_frame_time != stamp) show_status();
    return true;
}

void ReplayViewer::check_state(std::uint32_t pass)
{
    const auto got = checks_.check(pass);
    if (got.agrees || parted_) return;
    parted_ = true;
    std::string fields;
    for (const std::string& f : got.fields) fields += " " + f;
    std::fprintf(stderr, "pipola: the replay parts from the recording at %s %u:%s\n", pass == 0 ? "its end, pass" : "pass",
                 passes(), fields.c_str());
}

void ReplayViewer::step_one_frame()
{
    const std::uint32_t stamp = last_frame_time;
    for (int i = 0; i < 10000 && last_frame_time == stamp; ++i) {
        real_anchor_ = machine_.real_ms();
        clock_anchor_ = player_->next_clock();
        if (!play_pass()) return;
    }
    show_status();
}

void ReplayViewer::take_over(int vk)
{
    const std::uint32_t n = passes();
    const std::string path = path_ + ".from-" + std::to_string(n);
    const std::string head = head_up_to_now();
    const std::array<bool, 256> held = keys_;
    platform::real::end_replay_input();
    for (int k = 0; k < 256; ++k)
        if (held[static_cast<std::size_t>(k)]) platform::real::replay_key(k, false);
    keys_.fill(false);
    platform::real::replay_key(vk, true);
    platform::real::set_pass_clock(player_->next_clock());
    std::string error;
    if (!recorder_.resume(path, head, n, player_->step(), held, joystick_, error))
        std::fprintf(stderr, "pipola: %s; play goes on without recording\n", error.c_str());
    else
        std::fprintf(stderr, "pipola: the player took over at pass %u, recording into %s\n", n, path.c_str());
    taken_over_ = true;
    paused_ = false;
}

void ReplayViewer::handle_key(const platform::real::ViewerKey& k)
{
    if (!k.down) return;
    if (k.vk == platform::VK_ESCAPE) {
        quit_ = true;
    } else if (k.vk == platform::VK_SPACE) {
        paused_ = !paused_;
        real_anchor_ = machine_.real_ms();
        clock_anchor_ = player_->next_clock();
    } else if (k.character == '.') {
        if (paused_ && !ended_) step_one_frame();
    } else if (k.character == '+' || k.character == '-') {
        const int n = static_cast<int>(sizeof SPEEDS / sizeof SPEEDS[0]);
        speed_index_ = std::max(0, std::min(n - 1, speed_index_ + (k.character == '+' ? 1 : -1)));
        real_anchor_ = machine_.real_ms();
        clock_anchor_ = player_->next_clock();
    } else if ((paused_ || ended_) && !game_closed_ && is_game_key(k.vk)) {
        take_over(k.vk);
    }
    show_status();
}

int ReplayViewer::run()
{
    real_anchor_ = machine_.real_ms();
    clock_anchor_ = player_->next_clock();
    double shown = 0;
    while (!quit_ && !taken_over_) {
        platform::real::ViewerKey k;
        while (!quit_ && !taken_over_ && machine_.take_key(k)) handle_key(k);
        if (platform::real::close_was_asked()) quit_ = true;
        if (quit_ || taken_over_) break;
        if (game_closed_) return parted_ ? 3 : 0;
        if (paused_ || ended_) {
            if (machine_.real_ms() - shown > STILL_STATUS_MS) {
                show_status();
                shown = machine_.real_ms();
            }
            machine_.rest_ms(5);
            continue;
        }
        if (!play_pass() && game_closed_) return parted_ ? 3 : 0;
    }
    if (taken_over_) {
        recorder_.record_until_closed();
        return 0;
    }
    return parted_ ? 3 : 0;
}
