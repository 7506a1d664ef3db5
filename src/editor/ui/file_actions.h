#pragma once
// The file menu's work: a new map, opening and saving stage files with their questions.

#include <QObject>

class QWidget;

namespace pipoedit {

struct EditorSession;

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

signals:
    // The map was replaced as a whole (New, Open): its history starts over.
    void replaced();
    // The map was written to its file.
    void saved();

private:
    bool confirmLosses();
    bool writeFile(const QString& fileName);
    void resetDocument();

    EditorSession& session_;
    QWidget* window_;
};

}  // namespace pipoedit
