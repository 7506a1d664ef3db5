#pragma once
// Recovery files: the unsaved map written aside now and then, so that a crash or a killed
// editor loses at most the last minute. They live in the user's state folder
// ($XDG_STATE_HOME/pipola/, ~/.local/state/pipola/), one per open stage file (an untitled map
// has one per editor), and name the editor that wrote them, so that the next editor started
// after a crash offers them while a running editor's own are left alone.
//
// The file holds the whole map without loss (every stage, also those after an empty one, and
// every slot), unlike a stage file.

#include "model/editor_map.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace pipoedit {

// $XDG_STATE_HOME/pipola, or ~/.local/state/pipola (no trailing slash).
QString RecoveryFolder();

struct RecoveryInfo {
    QString filePath;  // the stage file's absolute path; empty for an untitled map
    QString fileName;  // the name the editor shows for it
    qint64 pid = 0;  // the editor that wrote it
    int stage = 0;  // the stage being edited
    QDateTime written;  // when it was written (UTC)
};

// Where the recovery file of a stage file (or of an untitled map of editor `pid`) lies.
QString RecoveryPath(const QString& folder, const QString& filePath, qint64 pid);

QByteArray RecoveryBytes(const EditorMap& map, const RecoveryInfo& info);
// False when the text is not a recovery file; the map is then unchanged.
bool ParseRecovery(const QByteArray& text, EditorMap& map, RecoveryInfo& info);

// Reads a recovery file (a regular file of a sane size only); false when it is none.
bool ReadRecovery(const QString& path, EditorMap& map, RecoveryInfo& info);

// Writes the recovery file safely (a new file renamed over the old one), making the folder.
bool WriteRecovery(const QString& path, const EditorMap& map, const RecoveryInfo& info, QString* error = nullptr);

struct LeftRecovery {
    QString path;
    RecoveryInfo info;
};

// The recovery files in `folder` whose editor no longer runs, newest first.
QList<LeftRecovery> LeftRecoveries(const QString& folder);

// Whether an editor (pipoedit, or a program of the same name as this one) runs as process
// `pid`.
bool EditorRuns(qint64 pid);
// Whether any process runs as `pid`.
bool ProcessRuns(qint64 pid);

}  // namespace pipoedit
