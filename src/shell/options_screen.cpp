// The options screen: a list of rows under the title picture's name, the hand cursor beside
// the chosen one. Up and down choose (held, they repeat), left and right change a value,
// confirm changes it or asks for a new key or button; Escape, F1 or the pad's Back go back to
// the title as it was, and cancel a question.
#include "shell/options_screen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "audio/sound.h"
#include "core/game_state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "input/joystick.h"
#include "platform/clock.h"
#include "platform/key_bindings.h"
#include "platform/key_names.h"
#include "shell/frame_pacing.h"
#include "shell/options.h"
#include "shell/screen_controls.h"

namespace {

constexpr int32_t ROW_TOP = 110;
constexpr int32_t ROW_STEP = 14;
constexpr int32_t LABEL_X = 150;
constexpr int32_t VALUE_X = 380;
constexpr int32_t CURSOR_X = 112;
constexpr int32_t MESSAGE_Y = 438;
constexpr int32_t HINT_Y = 460;

// Held up, down, left or right acts again after this long, then at this pace.
constexpr uint32_t REPEAT_DELAY_MS = 400;
constexpr uint32_t REPEAT_PERIOD_MS = 80;

// The controller buttons that are the stick (the D-pad): never a game button.
constexpr int FIRST_DPAD_BUTTON = 11;

const char* const CONTROL_LABELS[CONTROL_COUNT] = {"WALK LEFT", "WALK RIGHT", "UP (MENUS)", "DOWN (MENUS)", "SHOT / CONFIRM",
                                                   "JUMP", "DASH", "PAUSE", "SWAP HERO", "BACK TO TITLE"};
const char* const PAD_LABELS[GAME_BUTTONS] = {"PAD: JUMP", "PAD: SHOT / CONFIRM", "PAD: PAUSE / SWAP",
                                              "PAD: DASH", "PAD: BUTTON 5", "PAD: BUTTON 6"};
// What a pad row does, its label without the "PAD: " before it.
const char* pad_duty(int game_button) { return PAD_LABELS[game_button] + std::strlen("PAD: "); }

int32_t row = 0;
int32_t waiting = WAITING_FOR_NOTHING;
int32_t held_direction = 0;  // the direction whose repeat runs: -1 up, 1 down, -2 left, 2 right
uint32_t repeat_at = 0;
uint32_t pad_buttons_before = 0;
std::string message;
bool opened = false;

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string key_names(const std::vector<int>& keys)
{
    std::string out;
    for (int sc : keys) {
        if (!out.empty()) out += ", ";
        out += upper(platform::scancode_name(sc));
    }
    return out.empty() ? "(NONE)" : out;
}

std::string first_key_name(int control)
{
    const auto& keys = options_settings().keys[static_cast<std::size_t>(control)];
    return keys.empty() ? "?" : upper(platform::scancode_name(keys.front()));
}

std::string row_label(int r)
{
    if (r < ROW_FIRST_PAD) return CONTROL_LABELS[r - ROW_FIRST_KEY];
    if (r < ROW_MUSIC_VOLUME) return PAD_LABELS[r - ROW_FIRST_PAD];
    switch (r) {
    case ROW_MUSIC_VOLUME: return "MUSIC VOLUME";
    case ROW_EFFECTS_VOLUME: return "EFFECTS VOLUME";
    case ROW_DISPLAY: return "DISPLAY";
    case ROW_WINDOW_SCALE: return "WINDOW SIZE";
    case ROW_FRAME_COUNTER: return "FRAME COUNTER";
    case ROW_RESET: return "RESET TO DEFAULTS";
    default: return "BACK";
    }
}

// Ten squares, filled up to the volume (code page 932 black and white squares).
std::string volume_bar(int volume)
{
    std::string bar;
    for (int step = 1; step <= 100 / VOLUME_STEP; ++step) bar += step * VOLUME_STEP <= volume ? "\x81\xA1" : "\x81\xA0";
    return bar + " " + std::to_string(volume);
}

std::string row_value(int r)
{
    const Settings& s = options_settings();
    if (waiting != WAITING_FOR_NOTHING && r == row) return waiting == WAITING_FOR_KEY ? "PRESS A KEY..." : "PRESS A BUTTON...";
    if (r < ROW_FIRST_PAD) return key_names(s.keys[static_cast<std::size_t>(r - ROW_FIRST_KEY)]);
    if (r < ROW_MUSIC_VOLUME) return upper(platform::pad_button_name(s.pad_buttons[static_cast<std::size_t>(r - ROW_FIRST_PAD)]));
    switch (r) {
    case ROW_MUSIC_VOLUME: return volume_bar(s.music_volume);
    case ROW_EFFECTS_VOLUME: return volume_bar(s.effects_volume);
    case ROW_DISPLAY: return s.fullscreen ? "FULL SCREEN" : "WINDOW";
    case ROW_WINDOW_SCALE:
        return "x" + std::to_string(s.window_scale) + " (" + std::to_string(SCREEN_W * s.window_scale) + " x " +
               std::to_string(SCREEN_H * s.window_scale) + ")";
    case ROW_FRAME_COUNTER: return s.show_fps ? "SHOWN" : "HIDDEN";
    default: return "";
    }
}

void change(const Settings& changed)
{
    if (!options_change(changed)) message = "COULD NOT WRITE THE SETTINGS FILE (THE CHANGE HOLDS FOR NOW)";
}

int stepped(int value, int by, int low, int high)
{
    value += by;
    return value < low ? low : value > high ? high
                                            : value;
}

// Left (-1) or right (+1) on the chosen row; confirm is +1 with wrap-around on the choices.
void change_value(int by, bool wrap)
{
    Settings s = options_settings();
    switch (row) {
    case ROW_MUSIC_VOLUME:
    case ROW_EFFECTS_VOLUME: {
        int& volume = row == ROW_MUSIC_VOLUME ? s.music_volume : s.effects_volume;
        const int before = volume;
        volume = wrap && volume == 100 ? 0 : stepped(volume, by * VOLUME_STEP, 0, 100);
        if (volume == before) return;
        change(s);
        // The music is playing: its change is heard as it is. An effect shows the effects'.
        if (row == ROW_EFFECTS_VOLUME) sound_play(snd_coin, -1);
        return;
    }
    case ROW_DISPLAY: s.fullscreen = !s.fullscreen; break;
    case ROW_WINDOW_SCALE: {
        const int before = s.window_scale;
        s.window_scale = wrap && s.window_scale == MAX_WINDOW_SCALE ? MIN_WINDOW_SCALE
                                                                    : stepped(s.window_scale, by, MIN_WINDOW_SCALE, MAX_WINDOW_SCALE);
        if (s.window_scale == before) return;
        break;
    }
    case ROW_FRAME_COUNTER: s.show_fps = !s.show_fps; break;
    default: return;
    }
    change(s);
    sound_play(snd_boko, -1);
}

void back_to_title()
{
    waiting = WAITING_FOR_NOTHING;
    game_state = STATE_TITLE;
    sound_play(snd_boko, -1);
}

void choose()
{
    if (row < ROW_MUSIC_VOLUME) {
        waiting = row < ROW_FIRST_PAD ? WAITING_FOR_KEY : WAITING_FOR_PAD_BUTTON;
        platform::take_pressed_scancode();  // only a press from now on counts
        pad_buttons_before = joy_pad_buttons;
        message = waiting == WAITING_FOR_KEY ? "PRESS THE NEW KEY FOR " + row_label(row) + " (ESC: KEEP IT)"
                                             : "PRESS THE NEW BUTTON FOR " + row_label(row) + " (BACK: KEEP IT)";
        sound_play(snd_yaa, -1);
        return;
    }
    switch (row) {
    case ROW_RESET:
        change(options_defaults());
        message = "EVERY OPTION IS BACK AT ITS DEFAULT";
        sound_play(snd_yaa, -1);
        return;
    case ROW_BACK: back_to_title(); return;
    default: change_value(1, true); return;
    }
}

// The question is cancelled: the row keeps what it had.
void stop_waiting_and_keep()
{
    waiting = WAITING_FOR_NOTHING;
    message = row_label(row) + " KEEPS " + row_value(row);
    sound_play(snd_boko, -1);
}

void take_key(bool cancel)
{
    const int scancode = platform::take_pressed_scancode();
    const int escape = platform::scancode_from_name("Escape");
    if (cancel || scancode == escape) {
        stop_waiting_and_keep();
        return;
    }
    if (scancode <= 0) return;
    if (!*platform::scancode_name(scancode)) {
        message = "THAT KEY CANNOT BE USED; PRESS ANOTHER";
        sound_play(snd_hurt, -1);
        return;
    }
    Settings s = options_settings();
    const int control = row - ROW_FIRST_KEY;
    const int swapped = give_control_key(s, control, scancode);
    waiting = WAITING_FOR_NOTHING;
    change(s);
    message = row_label(row) + ": " + upper(platform::scancode_name(scancode));
    if (swapped >= 0) message += "; " + std::string(CONTROL_LABELS[swapped]) + " TOOK " + key_names(s.keys[static_cast<std::size_t>(swapped)]) + " (SWAPPED)";
    sound_play(snd_coin, -1);
}

void take_pad_button(bool cancel)
{
    const uint32_t pressed = joy_pad_buttons & ~pad_buttons_before;
    pad_buttons_before = joy_pad_buttons;
    const int escape = platform::scancode_from_name("Escape");
    if (cancel || platform::take_pressed_scancode() == escape) {
        stop_waiting_and_keep();
        return;
    }
    int button = -1;
    for (int b = 0; b < FIRST_DPAD_BUTTON && button < 0; ++b)
        if ((pressed >> b & 1u) != 0 && b != PAD_BUTTON_BACK) button = b;
    if (button < 0) return;
    Settings s = options_settings();
    const int game_button = row - ROW_FIRST_PAD;
    const int swapped = give_pad_button(s, game_button, button);
    waiting = WAITING_FOR_NOTHING;
    change(s);
    message = row_label(row) + ": " + upper(platform::pad_button_name(button));
    if (swapped >= 0)
        message += "; " + std::string(pad_duty(swapped)) + " TOOK " +
                   upper(platform::pad_button_name(s.pad_buttons[static_cast<std::size_t>(swapped)])) + " (SWAPPED)";
    sound_play(snd_coin, -1);
}

// A fresh press acts at once; held, it acts again after the delay, then at the repeat pace.
bool repeats(int direction, bool pressed, bool held, uint32_t now)
{
    if (pressed) {
        held_direction = direction;
        repeat_at = now + REPEAT_DELAY_MS;
        return true;
    }
    if (held_direction != direction) return false;
    if (!held) {
        held_direction = 0;
        return false;
    }
    if (static_cast<int32_t>(now - repeat_at) < 0) return false;
    repeat_at = now + REPEAT_PERIOD_MS;
    return true;
}

void move_cursor(int by)
{
    const int to = row + by;
    if (to < 0 || to >= OPTIONS_ROW_COUNT) return;
    row = to;
    message.clear();
    sound_play(snd_boko, -1);
}

void draw_text_line(int x, int y, const std::string& text, Colour colour)
{
    text_colours(colour, COLOUR_BLACK, 1);
    text_out(x, y, text.c_str());
}

void draw()
{
    // The title picture's sky with the game's name, as the title shows it.
    draw_opaque(160, 0, SURF_TITLE, 0, 16, 320, 104);
    text_begin(16);
    text_colours(COLOUR_WHITE, COLOUR_BLACK, 1);
    text_box(0, 90, SCREEN_W, 110, "OPTIONS", ALIGN_CENTRE);
    text_end();

    text_begin(12);
    for (int r = 0; r < OPTIONS_ROW_COUNT; ++r) {
        const int y = ROW_TOP + r * ROW_STEP;
        const bool chosen = r == row;
        draw_text_line(LABEL_X, y, row_label(r), chosen ? rgb(255, 224, 96) : rgb(200, 200, 200));
        const Colour value_colour = chosen && waiting != WAITING_FOR_NOTHING ? rgb(255, 96, 96) : COLOUR_WHITE;
        draw_text_line(VALUE_X, y, row_value(r), value_colour);
    }
    if (!message.empty()) draw_text_line(40, MESSAGE_Y, message, rgb(255, 224, 96));
    const std::string hint = "UP/DOWN: CHOOSE   LEFT/RIGHT: CHANGE   " + first_key_name(CONTROL_CONFIRM) + ": SELECT   " +
                             first_key_name(CONTROL_BACK) + " OR F1: TITLE";
    text_colours(rgb(160, 160, 160), COLOUR_BLACK, 1);
    text_box(0, HINT_Y, SCREEN_W, SCREEN_H, hint.c_str(), ALIGN_CENTRE);
    text_end();

    draw_sprite(CURSOR_X, ROW_TOP + row * ROW_STEP - 10, SURF_CHR, 448, 64, 480, 96);
}

}  // namespace

void options_screen_open()
{
    row = 0;
    waiting = WAITING_FOR_NOTHING;
    held_direction = 0;
    message.clear();
    opened = true;
    game_state = STATE_OPTIONS;
    sound_play(snd_yaa, -1);
}

void options_screen()
{
    const uint32_t now = platform::time_get_time();
    if (!menu_frame_due(now)) return;

    // Every control is read on every frame, so that a press made while the screen waits for a
    // key is not taken again once it stops waiting.
    const bool up = up_pressed();
    const bool down = down_pressed();
    const bool left = left_pressed();
    const bool right = right_pressed();
    const bool confirm = confirm_pressed();
    const bool escape = escape_pressed();
    const bool options_key = options_key_pressed();

    if (waiting == WAITING_FOR_KEY) {
        take_key(options_key);
    } else if (waiting == WAITING_FOR_PAD_BUTTON) {
        take_pad_button(options_key || escape);
    } else if (escape || options_key) {
        back_to_title();
        return;
    } else if (confirm) {
        choose();
    } else {
        if (repeats(-1, up, dir_held(DIR_UP) != 0, now)) move_cursor(-1);
        if (repeats(1, down, dir_held(DIR_DOWN) != 0, now)) move_cursor(1);
        if (repeats(-2, left, dir_held(DIR_LEFT) != 0, now)) change_value(-1, false);
        if (repeats(2, right, dir_held(DIR_RIGHT) != 0, now)) change_value(1, false);
    }
    if (game_state != STATE_OPTIONS) return;
    draw();
    stamp_frame_time();
    present(1, 0);
}

bool options_screen_still()
{
    return waiting == WAITING_FOR_NOTHING && held_direction == 0 &&
           controls_settled({MENU_UP, MENU_DOWN, MENU_LEFT, MENU_RIGHT, menu_confirm(), MENU_ESCAPE, MENU_OPTIONS});
}

int options_row() { return row; }
int options_waiting() { return waiting; }
const char* options_message() { return message.c_str(); }
bool options_screen_was_opened() { return opened; }
std::string options_row_value(int r) { return row_value(r); }
