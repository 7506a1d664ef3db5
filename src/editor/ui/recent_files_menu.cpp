#include "ui/recent_files_menu.h"

#include "ui/editor_session.h"
#include "ui/editor_settings.h"
#include "ui/file_actions.h"

#include <QDir>
#include <QFileInfo>

namespace pipoedit {

RecentFilesMenu::RecentFilesMenu(QMenu* fileMenu, QAction* after, EditorSettings& settings, const EditorSession& session, FileActions& files)
    : QMenu(QStringLiteral("最近使ったファイル(&R)"), fileMenu), settings_(settings), session_(session), files_(files)
{
    setObjectName(QStringLiteral("mnuRecent"));
    menuAction()->setObjectName(QStringLiteral("mnuRecent"));
    const QList<QAction*> actions = fileMenu->actions();
    fileMenu->insertMenu(actions.value(int(actions.indexOf(after)) + 1), this);
    connect(fileMenu, &QMenu::aboutToShow, this, &RecentFilesMenu::refill);
}

void RecentFilesMenu::refill()
{
    clear();
    int n = 0;
    for (const QString& path : settings_.recentFiles()) {
        // A file elsewhere would be saved into the stage folder under its name: not offered.
        if (!session_.isStageFilePath(path))
            continue;
        ++n;
        QAction* a = addAction(QStringLiteral("&%1 %2").arg(n).arg(QFileInfo(path).fileName()));
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(n));
        a->setStatusTip(QDir::toNativeSeparators(path));
        a->setToolTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    menuAction()->setEnabled(n > 0);
}

void RecentFilesMenu::openRecent(const QString& path)
{
    if (!files_.maybeSave())
        return;
    if (!files_.openFile(QFileInfo(path).fileName())) {
        settings_.removeRecentFile(path);
        settings_.sync();
    }
}

}  // namespace pipoedit
