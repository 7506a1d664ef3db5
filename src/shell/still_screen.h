#pragma once
// Menu screens at rest. A menu runs a frame every 9 ms, and while nothing happens each frame
// only draws the picture the one before drew and stamps the frame clock. On such a screen the
// loop rests until input comes (or a bound), then puts the frame clock where those frames would
// have left it, so that the next frame runs at the millisecond, and with the input, it would
// have had in a loop that never rested.

#include <cstdint>

// The longest rest on a still screen: what a wake-up that never came would cost at most.
inline constexpr uint32_t STILL_SCREEN_REST_MS = 500;

// The main loop marks each pass around the state's handler, to learn whether the frame that
// ran in it showed nothing new.
void still_screen_pass_begins();
void still_screen_pass_ends();
// Forgets the frames seen so far (the loop's start).
void still_screen_forget();

// Whether the current state is a menu whose frames, until the next input, would change
// nothing but the frame clock: its last frame showed the picture of the frame before, nothing
// changed since (the state, the pictures shown, the frame clock), no control it reads has a
// press or a release waiting, and nothing on it waits for the clock. Changes nothing.
bool screen_still();

// After a pass: on a still screen, where the platform rests on the game's clock, rests until
// input arrives or STILL_SCREEN_REST_MS have passed, then moves last_frame_time as the skipped
// frames would have (menu_frame_time_after_rest). Whether it rested; the loop's usual rest
// until the next frame is then left to the next pass.
bool rest_while_screen_still(uint32_t after);
