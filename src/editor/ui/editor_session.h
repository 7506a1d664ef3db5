#pragma once
// What the main window and its actions share: the map with its history, the kind tables, the
// stage shown, the file the map belongs to and the folders stage files live in.

#include "model/area_edit.h"
#include "model/kind_tables.h"
#include "model/map_document.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace pipoedit {

struct EditorSession {
    // editorDir is the editor's own folder; the game's data lies one level above it.
    explicit EditorSession(const QString& editorDir);

    // The path a stage file name stands for: the user's own stage folder when the game's
    // cannot be written and the file is there, else the game's stage folder.
    QString stagePath(const QString& fileName) const;
    // Where a stage file is saved: the user's own stage folder when the game's cannot be written.
    QString stageSavePath(const QString& fileName) const;
    bool stageFileExists(const QString& fileName) const;
    // The stage files of the game's stage folder and the user's, for completing typed names.
    QStringList stageNames() const;
    // The game's folder (one above the editor's).
    QString gameDir() const;
    // The folder the game reads stage files from: the user's own when the game's cannot be
    // written, as the game looks there first.
    QString playStageFolder() const;
    // True when a path lies in the game's stage folder or the user's.
    bool isStageFilePath(const QString& path) const;
    // A data path written as the game's files name it ("..\obj.dat"), from the editor's folder.
    QString dataPath(const QString& winPath) const;

    QString editorDir;
    QString userStageDir;  // empty while the game's stage folder can be written
    MapDocument doc;
    KindTables kinds;
    int curStage = 0;
    QString curFileName;
    // No file belongs to the map yet (start-up, New): saving always asks for a name, even when a
    // file happens to carry the untitled map's name.
    bool untitled = true;
    Clip clip;
    // The furthest point the last stage check reached, in map pixels, if it failed; where its
    // run is timed tightest, if it finished.
    std::optional<QPoint> checkMark;
};

// The untitled map's file name.
QString UntitledName();

}  // namespace pipoedit
