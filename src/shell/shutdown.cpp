// The shutdown sequence: resources go in the reverse spirit of start-up, the display first so
// the desktop gets its screen back at once.
#include "shell/shutdown.h"

#include "audio/music.h"
#include "audio/sound.h"
#include "core/report.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "platform/window.h"
#include "shell/main_window.h"

void shutdown_game()
{
    present(1, 0);
    release_display();
    sound_shutdown();
    text_font_free();
    music_close();
    platform::window_destroy();  // sends WM_DESTROY, which posts the quit message
    hwnd_main = 0;
    report_close();
}
