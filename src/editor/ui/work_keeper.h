#pragma once
// Keeps the designer's work from being lost or misplaced: the watch on the open file (reload
// when it changed on disk, or ask when there are unsaved edits; ask before a save over a
// changed file), the autosave into a recovery file and its offer after a crash, and where each
// save went (the status bar's message and path line, the window's file path and the status
// bar's tooltip, and once a message box when a save lands in the user's own folder).

#include "model/autosave.h"
#include "model/file_watch.h"
#include "model/map_document.h"

#include <QObject>

#include <functional>

class QLabel;
class QMainWindow;

namespace pipoedit {

class WorkKeeper : public QObject {
    Q_OBJECT
public:
    // `reload` reads the open file again into the map (keeping the stage shown); false when it
    // could not (it says why).
    WorkKeeper(QMainWindow* window, MapDocument& doc, const QString& recoveryFolder, std::function<bool()> reload);

    Autosave& autosave() { return autosave_; }
    FileWatch& watch() { return watch_; }

    // The map now holds the file at `path` (read as `bytes`) under the name `name`; an empty
    // path for a new map.
    void opened(const QString& path, const QString& name, const QByteArray& bytes);
    // Before the map is written to `path`: when the file there changed since it was read (or
    // saved), asks whether to write over it. False to stop.
    bool mayWriteOver(const QString& path);
    // After the map was written as `bytes` to `path` under `name`. `inUserFolder`: the file went
    // to the user's own stage folder because the game's cannot be written.
    void saved(const QString& path, const QString& name, const QByteArray& bytes, bool inUserFolder);
    // The stage shown changed: the unsaved edits go to the recovery file.
    void stageShown(int stage);
    // The editor closes with every edit saved or given up: the recovery file goes.
    void closing();

    // At start-up: offers, newest first, the unsaved edits that editors which ended without
    // closing left behind. The one taken is handed to `adopt` (the map, the file it belongs to)
    // and becomes this editor's recovery file; those refused are removed. True when one was
    // taken.
    bool offerRecovery(const std::function<void(const EditorMap&, const RecoveryInfo&)>& adopt);

    // The status bar's message for a change on disk or a save.
    QString lastMessage() const { return lastMessage_; }

private:
    void fileChanged(bool gone);
    void say(const QString& text);

    QMainWindow* window_;
    MapDocument& doc_;
    QString recoveryFolder_;
    std::function<bool()> reload_;
    Autosave autosave_;
    FileWatch watch_;
    QLabel* pathLabel_ = nullptr;
    QString name_;
    bool toldUserFolder_ = false;
    bool asking_ = false;
    QString lastMessage_;
};

}  // namespace pipoedit
