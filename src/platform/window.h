#pragma once
// The game's one window and its message queue.
//
// The window procedure is called synchronously: with WM_CREATE inside window_create, with
// WM_DESTROY inside window_destroy, and with every other message from dispatch_message.
// post_message may be called from any thread (the music thread posts its notification
// through it); everything else belongs to the game's thread.

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t WM_CREATE = 1;
inline constexpr std::uint32_t WM_DESTROY = 2;
inline constexpr std::uint32_t WM_CLOSE = 16;
inline constexpr std::uint32_t WM_QUIT = 18;
inline constexpr std::uint32_t WM_ACTIVATEAPP = 28;  // wparam 1: activated, 0: switched away
inline constexpr std::uint32_t WM_KEYDOWN = 256;  // wparam: virtual-key code
inline constexpr std::uint32_t WM_KEYUP = 257;  // wparam: virtual-key code
inline constexpr std::uint32_t MM_MCINOTIFY = 953;  // wparam 1 success, 2 superseded, 4 aborted

struct Message {
    std::uint32_t code = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
};

using WindowProc = std::intptr_t (*)(std::uint32_t code, std::uintptr_t wparam, std::intptr_t lparam);

// Size of the desktop the window is created on (640 x 480 on the headless backend).
int screen_width();
int screen_height();

// Creates the window and sends it WM_CREATE. Returns false when no window could be made
// at all. Without a display the window still "exists" (so that the display set-up can be
// the step that fails, as the game expects); message_box then writes to standard error.
bool window_create(const char* title, int width, int height, WindowProc proc);

// Sends WM_DESTROY to the window procedure and destroys the window.
void window_destroy();

bool window_exists();

// Looks at the next message without waiting. With remove set it is taken off the queue.
// Pumps the platform's events first, so key states and the close button are seen here.
bool peek_message(Message& out, bool remove);

// Waits for the next message and takes it off the queue. Returns false when it is WM_QUIT.
bool get_message(Message& out);

// Lets the processor rest until the millisecond clock is about to show due_ms (a
// time_get_time stamp), or until a message or a platform event (a key, the close button, a
// notice posted from another thread) arrives, whichever comes first; events that woke it are
// already taken into the key table and the queue when it returns. Returns at once when due_ms
// is less than about a millisecond away. The headless backend never waits: its clock moves
// only by script.
void wait_for_message_until(std::uint32_t due_ms);

// Whether wait_for_message_until rests on the clock the game reads, so that a loop may rest
// past moments at which its passes would change nothing and still find the clock where those
// passes would have left it. False where passes keep a schedule of their own: on the headless
// backend (unless a test plays the rests, headless_control.h), on the pass clock of a
// recorded session or a replay, with resting turned off (PIPOLA_NO_IDLE), and without video.
bool idle_rest_available();

// Shows the game full screen or in a window of 640 x 480 times scale (1 to 8, smaller when the
// screen is), at once; the same as Alt+Enter when only the mode changes.
void set_window_mode(bool fullscreen, int scale);

// Calls the window procedure with the message and returns its result.
std::intptr_t dispatch_message(const Message& msg);

// What the window does with a message the procedure leaves alone.
std::intptr_t def_window_proc(std::uint32_t code, std::uintptr_t wparam, std::intptr_t lparam);

// Thread-safe: appends a message to the window's queue.
void post_message(std::uint32_t code, std::uintptr_t wparam, std::intptr_t lparam);

// Queues WM_QUIT with the exit code in wparam.
void post_quit_message(int exit_code);

// A modal box with an OK button. text and caption are code page 932 bytes. Without a
// display the box is written to standard error as "caption: text".
void message_box(const char* text, const char* caption);

// Hides the mouse pointer over the window.
void hide_cursor();

// Gives the window the picture in file (a native BMP or PNG path) as its icon. Returns false when
// the file is missing or cannot be read; the window keeps its previous icon then.
bool set_window_icon(const char* file);

}  // namespace platform
