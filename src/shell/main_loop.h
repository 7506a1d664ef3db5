#pragma once
// The main loop's own clock: the previous pass's time and the frames-per-second window.

// Starts the pass clock (the last step of start-up).
void main_loop_begin();
