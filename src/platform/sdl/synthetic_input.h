#pragma once
// Input made by the program itself rather than the player, put in SDL's event queue so that it
// reaches the game exactly as a key the player pressed would: the tests of a rest that input
// ends use it.

namespace platform::sdl {

// Queues a press (down) or a release of the key that gives the virtual-key code; false when no
// key of the keyboard layout gives that code or SDL's queue refused the event.
bool queue_key_event(int virtual_key_code, bool down);

}  // namespace platform::sdl
