#include "model/user_stage_folder.h"

#include "model/game_stage_list.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace pipoedit {

QString UserDataFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = xdg.startsWith(QLatin1Char('/')) ? xdg : QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/pipola");
}

bool FolderIsWritable(const QString& folder)
{
    return access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool AddToUserStageList(const QString& userDataFolder, const QString& installedList, const QString& fileName,
                        QString* error)
{
    const StageListPlace place{userDataFolder + QStringLiteral("/stagelist.dat"), installedList, fileName};
    QString reason;
    const ListChange change = AddToStageList(place, &reason);
    if (change == ListChange::Done || change == ListChange::AlreadyListed)
        return true;
    if (error)
        *error = ListChangeText(change, place, true, reason);
    return false;
}

}  // namespace pipoedit
