#include "play_world.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "../support/scratch_folder.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "graphics/colour_tables.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "input/joystick.h"
#include "input/key_state.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "play/enemies.h"
#include "play/fragments.h"
#include "play/play_loop.h"
#include "play/player.h"
#include "play/shots.h"
#include "stage/stage_setup.h"
#include "stage/startup_tables.h"

namespace play_test {
namespace {

const char* const SOUND_NAMES[SOUND_COUNT] = {
    "jump", "st01", "st02", "st03", "st05", "coin", "levelup", "miss", "pause", "explode",
    "kin", "goal", "pi", "gon", "bonus", "jumper", "left", "kusai", "hurt", "yaa", "boko",
    "bye", "over"};

std::vector<std::string> sound_log;

void record_sound(const char* what, int32_t handle)
{
    std::string name = handle >= 0 && handle < SOUND_COUNT ? SOUND_NAMES[handle] : "?";
    sound_log.push_back(std::string(what) == "play" ? name : "stop " + name);
}

// What start-up sets up before the play state first runs, in the order it does: a window
// and display, the colour tables, the font, the pictures, the sound, the music and the
// joystick, each from the current folder.
void start_what_play_uses()
{
    ASSERT_TRUE(platform::window_create("pipola play test", SCREEN_W, SCREEN_H, nullptr));
    ASSERT_NE(init_display(1, SCREEN_W, SCREEN_H), 0);
    build_colour_tables("pal.bmp", "palfile.dat");
    text_font_alloc();
    load_fixed_bitmaps();
    sound_init();
    music_init();
    joystick_init();
    load_effects();
}

// Sets the play layer up once for the whole program, in an empty folder: no pictures, no
// sounds, but a display to draw into.
class StartedGame : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::filesystem::create_directories(folder_ / "stg");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        platform::headless::reset();
        start_what_play_uses();
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_);
    }

private:
    test_support::ScratchFolder folder_{"play"};
    std::filesystem::path previous_;
};

const auto* const started_game = ::testing::AddGlobalTestEnvironment(new StartedGame);

void give_sounds_their_slots()
{
    int32_t* handles[SOUND_COUNT] = {
        &snd_jump, &snd_st[0], &snd_st[1], &snd_st[2], &snd_st[4], &snd_coin, &snd_level_up,
        &snd_miss, &snd_pause, &snd_explode, &snd_kin, &snd_goal, &snd_pi, &snd_gon, &snd_bonus,
        &snd_jumper, &snd_left, &snd_kusai, &snd_hurt, &snd_yaa, &snd_boko, &snd_bye, &snd_over};
    for (int i = 0; i < SOUND_COUNT; ++i) *handles[i] = i;
    snd_st[3] = -1;
}

void clear_world()
{
    for (int s = 0; s < MAX_STAGES; ++s) {
        StageRecord& st = stages[s];
        std::memset(&st, 0, sizeof st);
        std::strcpy(st.title, "stage");
        st.gravity = 4;
        for (MapObj& o : map_objs[s]) o = MapObj{0, 0, 0, 0, KIND_NONE, KIND_NONE, 0};
        for (EnemyRecord& e : enemies[s]) {
            std::memset(&e, 0, sizeof e);
            e.kind = KIND_NONE;
            e.home_kind = KIND_NONE;
        }
    }
    std::strcpy(stages[1].title, "end");
}

}  // namespace

void PlayWorld::SetUp()
{
    fill_builtin_anims();
    give_sounds_their_slots();
    clear_world();
    current_stage = 0;
    cur_player = 0;
    score = 0;
    scroll_x = 0;
    scroll_y = 0;
    stage_timer = 0;
    stage_bottom_y = NO_STAGE_BOTTOM;
    reset_player_records();
    for (PlayerRecord& p : players) {
        p.lives = 3;
        p.y = 0;
    }
    clear_shots();
    clear_fragments();
    paused = 0;
    goal_reached = 0;
    player_dying = 0;
    game_state = STATE_PLAY;
    platform::keyboard_clear();
    for (int32_t& held : key_held) held = 0;
    const uint32_t now = platform::time_get_time();
    last_frame_time = now;
    second_timer = now;
    shot_timer = now;
    sound_log.clear();
    sound_call_observer = record_sound;
}

void PlayWorld::TearDown() { sound_call_observer = nullptr; }

int PlayWorld::place(char letter, int32_t x, int32_t y)
{
    for (int slot = 0; slot < MAX_MAP_OBJS; ++slot) {
        MapObj& o = map_objs[current_stage][slot];
        if (o.home_kind != KIND_NONE) continue;
        o = MapObj{x, x, y, y, letter - 'A', letter - 'A', 0};
        stage_bottom_y = std::max(stage_bottom_y, y);
        return slot;
    }
    return -1;
}

void PlayWorld::floor(int32_t x, int32_t y, int n)
{
    for (int i = 0; i < n; ++i) place('A', x + 32 * i, y);
}

void PlayWorld::stand_on(int32_t ground)
{
    player().y = ground - 64;
    player().on_ground = 1;
}

void PlayWorld::key(int vk, bool down) { platform::keyboard_set(vk, down); }

void PlayWorld::pass_after(uint32_t ms)
{
    platform::headless::advance_time(ms);
    // What a main-loop pass does for the play state: the joystick, the handler, the messages.
    poll_joystick();
    if (game_state == STATE_PLAY) play_frame();
    platform::Message message;
    while (platform::peek_message(message, true)) platform::dispatch_message(message);
}

std::vector<std::string> PlayWorld::take_sounds()
{
    std::vector<std::string> taken;
    taken.swap(sound_log);
    return taken;
}

bool PlayWorld::played(const std::vector<std::string>& log, const std::string& name) const
{
    return std::find(log.begin(), log.end(), name) != log.end();
}

}  // namespace play_test
