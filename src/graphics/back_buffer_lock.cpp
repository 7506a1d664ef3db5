// Locking the back buffer for direct pixel access.
#include "graphics/back_buffer_lock.h"

#include "graphics/deferred_drawing.h"
#include "graphics/display.h"

uint8_t* back_pixels = nullptr;
int32_t back_pitch = 0;

int lock_back_buffer()
{
    platform::Surface* back = back_buffer();
    if (back == nullptr) return 0;
    drawing_written_by_hand();
    platform::LockedPixels locked;
    if (!platform::surface_lock(*back, locked)) return 0;
    back_pixels = locked.pixels;
    back_pitch = locked.pitch;
    return 1;
}

void unlock_back_buffer()
{
    platform::Surface* back = back_buffer();
    if (back != nullptr && back->is_locked()) platform::surface_unlock(*back);
    // The address is stale from here on; a line drawn without a lock now draws nothing.
    back_pixels = nullptr;
}
