#pragma once
// The shutdown run when the window is asked to close.

// Last present, display, sound, font description, music, window (which posts the quit
// message), report file, in that order.
void shutdown_game();
