#pragma once
// Posts the sequencer's end-of-play notification (MM_MCINOTIFY, wParam = code) to the game
// window's queue. Safe from any thread.
void mci_post_notify(int code);
