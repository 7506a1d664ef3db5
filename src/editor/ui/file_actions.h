#pragma once
// The file menu's work: a new map, opening and saving stage files with their questions.

#include <QObject>

class QWidget;

namespace pipoedit {

struct EditorMap;
struct EditorSession;
struct RecoveryInfo;
class WorkKeeper;

class FileActions : public QObject {
    Q_OBJECT
public:
    // Message boxes open over `window`.
    FileActions(EditorSession& session, QWidget* window);

    void cmdNew();
    void cmdOpen();
    // True when the map was written.
    bool cmdSaveAs();
    bool cmdSave();
    // Opens a stage file by name without asking (the work of the open command).
    bool openFile(const QString& fileName);
    // Asks whether to save a changed map before it is replaced or closed; false on Cancel or
    // when saving did not happen.
    bool maybeSave();

    // The keeper that watches the open file and keeps its unsaved edits; told of every open
    // and save.
    void setKeeper(WorkKeeper* keeper) { keeper_ = keeper; }
    // The open file's full path; empty for an untitled map.
    QString openFilePath() const;
    // Reads the open file again (it changed on disk), keeping the stage shown. False when it
    // could not be read (said in a box).
    bool reloadFile();
    // Takes a map recovered after a crash: it belongs to its file again, with its edits unsaved.
    void adoptRecovery(const EditorMap& map, const RecoveryInfo& info);
    // 「ゲームのステージ一覧に追加」 and the command that takes the file out again.
    void cmdAddToGameList();
    void cmdRemoveFromGameList();

signals:
    // The map was replaced as a whole (New, Open): its history starts over.
    void replaced();
    // The map was written to its file.
    void saved();
    // A file was opened or written: its path.
    void fileUsed(const QString& path);

private:
    bool confirmLosses();
    bool writeFile(const QString& fileName);
    void resetDocument();

    EditorSession& session_;
    QWidget* window_;
    WorkKeeper* keeper_ = nullptr;
};

}  // namespace pipoedit
