#include "ui/editor_session.h"

#include "model/user_stage_folder.h"
#include "model/win_path.h"

#include <QDir>
#include <QFileInfo>

namespace pipoedit {

namespace {

const QString kStageFolder = QStringLiteral("..\\stg\\");

// The stage files in a folder, for completing typed names; the scratch files of test play and
// the stage check are left out.
QStringList stageFiles(const QString& folder)
{
    QStringList names;
    for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive) && !f.startsWith(QLatin1String("pipoedit-")))
            names << f;
    return names;
}

}  // namespace

QString UntitledName() { return QStringLiteral("無題"); }

EditorSession::EditorSession(const QString& dir) : editorDir(dir), curFileName(UntitledName())
{
    // An installed game's folder is read-only: stages are saved into the user's own, which the
    // game then reads first. The game goes by its folder, not its stage folder: from a folder it
    // can write it reads nothing of the user's, so a stage saved there would never be played.
    const QString gameStages = ResolveWinPath(editorDir, QStringLiteral("..\\stg"));
    if (QFileInfo(gameStages).isDir() && !FolderIsWritable(gameDir())) {
        const QString mine = UserDataFolder() + QStringLiteral("/stg");
        if (QDir().mkpath(mine))
            userStageDir = mine;
    }
}

QString EditorSession::stagePath(const QString& fileName) const
{
    if (!userStageDir.isEmpty() && WinFileExists(userStageDir, fileName))
        return ResolveWinPath(userStageDir, fileName);
    return ResolveWinPath(editorDir, kStageFolder + fileName);
}

QString EditorSession::stageSavePath(const QString& fileName) const
{
    if (!userStageDir.isEmpty())
        return ResolveWinPath(userStageDir, fileName);
    return stagePath(fileName);
}

bool EditorSession::stageFileExists(const QString& fileName) const
{
    return (!userStageDir.isEmpty() && WinFileExists(userStageDir, fileName)) || WinFileExists(editorDir, kStageFolder + fileName);
}

QStringList EditorSession::stageNames() const
{
    QStringList names = stageFiles(ResolveWinPath(editorDir, kStageFolder));
    if (!userStageDir.isEmpty()) {
        for (const QString& n : stageFiles(userStageDir))
            if (!names.contains(n, Qt::CaseInsensitive))
                names << n;
        names.sort(Qt::CaseInsensitive);
    }
    return names;
}

QString EditorSession::gameDir() const { return QDir::cleanPath(QDir(editorDir).absoluteFilePath(QStringLiteral(".."))); }

QString EditorSession::playStageFolder() const
{
    return userStageDir.isEmpty() ? ResolveWinPath(editorDir, kStageFolder) : userStageDir;
}

bool EditorSession::isStageFilePath(const QString& path) const
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    auto same = [&folder](const QString& other) { return !other.isEmpty() && QDir::cleanPath(QFileInfo(other).absoluteFilePath()) == folder; };
    return same(ResolveWinPath(editorDir, QStringLiteral("..\\stg"))) || same(userStageDir);
}

QString EditorSession::dataPath(const QString& winPath) const { return ResolveWinPath(editorDir, winPath); }

}  // namespace pipoedit
