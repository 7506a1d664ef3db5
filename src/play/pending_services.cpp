// TEMPORARY weak stand-ins for the services declared in pending_services.h; the real
// modules replace them at link time. Deleted once they are on main.
#include "play/pending_services.h"

#include "graphics/blit.h"

// Until the effect copy exists the hurt character is drawn plainly.
__attribute__((weak)) int draw_blended(int x, int y, int slot, int left, int top, int right,
                                       int bottom, int) {
  draw_sprite(x, y, slot, left, top, right, bottom);
  return 1;
}

__attribute__((weak)) int32_t game_started = 0;
