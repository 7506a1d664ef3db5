#include "game_session.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "../support/fresh_game.h"
#include "../support/game_data.h"
#include "audio/mci.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "platform/paths.h"
#include "play/play_types.h"
#include "shell/game_main.h"
#include "shell/screens.h"

namespace e2e {

namespace fs = std::filesystem;
namespace hl = platform::headless;

namespace {

std::vector<std::string> heard;
std::vector<std::string> music_sent;

void note_music(const char* command) { music_sent.emplace_back(command); }

void note_sound(const char* what, int32_t handle)
{
    std::string name = effect_file_name(handle);
    // "wav\jump.wav" -> "jump"
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    if (name.empty()) name = "#" + std::to_string(handle);
    heard.push_back(std::string(what) + " " + name);
}

}  // namespace

GameSession::GameSession(std::int64_t seed)
{
    previous_ = fs::current_path();
    root_ = scratch_.path();
    const fs::path game = PIPOLA_GAME_DIR;
    test_support::link_game_data(root_);
    if (fs::exists(game / "palfile.dat")) fs::copy_file(game / "palfile.dat", root_ / "palfile.dat");
    fs::current_path(root_);
    platform::set_program_folder(root_.string() + "/");

    // What a fresh process holds, so sessions in one test program do not see each other.
    test_support::reset_to_a_fresh_process();
    hl::set_calendar_seconds(seed);
    heard.clear();
    music_sent.clear();
    if (!game_startup()) std::abort();
    sound_call_observer = note_sound;
    mci_command_observer = note_music;
    run_until([] { return game_state == STATE_TITLE; }, 1000);
    run_ms(100);
}

GameSession::~GameSession()
{
    if (running_) {
        hl::request_close();
        for (int i = 0; i < 10 && running_; ++i) running_ = game_main_loop_pass();
    }
    sound_call_observer = nullptr;
    mci_command_observer = nullptr;
    fs::current_path(previous_);
}

bool GameSession::pass()
{
    if (!running_) return false;
    running_ = game_main_loop_pass();
    hl::advance_time(step_);
    return running_;
}

void GameSession::run_ms(std::uint32_t ms)
{
    const std::uint32_t begin = platform::time_get_time();
    while (running_ && platform::time_get_time() - begin < ms) pass();
}

void GameSession::key(int vk, bool down) { hl::set_key(vk, down); }

void GameSession::tap(int vk, std::uint32_t hold_ms)
{
    key(vk, true);
    run_ms(hold_ms);
    key(vk, false);
    run_ms(hold_ms);
}

void GameSession::write_file(const std::string& name, const std::string& text)
{
    fs::remove(root_ / name);
    std::ofstream(root_ / name, std::ios::binary) << text;
}

const std::vector<std::string>& GameSession::sounds() const { return heard; }

const std::vector<std::string>& GameSession::music() const { return music_sent; }

void GameSession::clear_heard()
{
    heard.clear();
    music_sent.clear();
}

int GameSession::count_sound(const std::string& entry) const
{
    return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
}

void GameSession::choose_start()
{
    tap('Z');
}

void GameSession::choose_stage_select()
{
    tap(VK_DOWN);
    tap(VK_DOWN);
    tap('Z');
}

}  // namespace e2e
