#include "audio/mci_notify.h"

#include "audio/mci.h"

void mci_post_notify(int code)
{
    (void)code;  // posted through the window's message queue once that can take posts
}
