#pragma once
// SDL keys to the virtual-key codes the game asks for.

#include <SDL.h>

namespace platform::sdl {

// The virtual-key code for a key, given the symbol the keyboard layout puts on it and its
// physical position; 0 when the game has no code for it. A letter key gives the layout's
// letter when that is a Latin letter (an AZERTY keyboard's Z key is Z wherever it sits), and
// the letter of its position otherwise (a Cyrillic layout's letters still give A to Z).
int virtual_key(SDL_Keycode symbol, SDL_Scancode scancode);

}  // namespace platform::sdl
