#pragma once
// File, Recent files: the stage files opened or saved last (those in the stage folders), each
// opened again with a click; one that is gone is said so and leaves the list.

#include <QMenu>

namespace pipoedit {

class EditorSettings;
class FileActions;
struct EditorSession;

class RecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    // Puts itself into `fileMenu` after `after`, and fills itself each time that menu opens.
    RecentFilesMenu(QMenu* fileMenu, QAction* after, EditorSettings& settings, const EditorSession& session, FileActions& files);

    void refill();
    void openRecent(const QString& path);

private:
    EditorSettings& settings_;
    const EditorSession& session_;
    FileActions& files_;
};

}  // namespace pipoedit
