#include "audio/mci_notify.h"

#include "audio/mci.h"
#include "platform/window.h"

void mci_post_notify(int code)
{
    platform::post_message(MM_MCINOTIFY, uintptr_t(code), 0);
}
