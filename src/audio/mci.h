#pragma once
// A small command-string interface to the MIDI sequencer. Commands understood (alias "midi"):
//   open "PATH" type sequencer alias midi | seek midi to start | play midi [notify] |
//   pause midi | resume midi | stop midi | close midi | status midi mode
// PATH is a native file path, its names matched in any case; inside double quotes two double
// quotes stand for one ("a""b" is a"b).
// "status midi mode" replies "stopped", "playing" or "paused". When a "play midi notify" ends
// the sequencer posts MM_MCINOTIFY to the game window with wParam MCI_NOTIFY_SUCCESSFUL when
// the song reached its end, MCI_NOTIFY_SUPERSEDED when another "play ... notify" replaced it,
// MCI_NOTIFY_ABORTED when a seek, stop, close or new open cut it off.
//
// The window procedure hands each MM_MCINOTIFY to music_notified (music.h), which asks for the
// mode on MCI_NOTIFY_SUCCESSFUL and restarts the song when it has stopped.

#include "platform/paths.h"

constexpr int MM_MCINOTIFY = 953;
constexpr int MCI_NOTIFY_SUCCESSFUL = 1;
constexpr int MCI_NOTIFY_SUPERSEDED = 2;
constexpr int MCI_NOTIFY_ABORTED = 4;
constexpr int MCI_NOTIFY_FAILURE = 8;

// 0 on success, an error number otherwise. The reply (may be null) is always terminated and
// cut to reply_len bytes; it is "" after an error.
int mci_send_string(const char* command, char* reply, int reply_len);

// The open command for a game file: `open "FOLDER NAME" FLAGS` with the song given as a
// DataPath, so that its native folder and its code page 932 name stay apart until the file is
// looked up. The observer sees the command as written, FOLDER and NAME one after the other
// inside the quotes with every '"' doubled. Results as mci_send_string.
int mci_open(const platform::DataPath& song, const char* flags);

// Called for every command string sent, exactly as sent; null in the real game. The headless
// dump sets it to log the music commands of a run.
extern void (*mci_command_observer)(const char* command);
