#include "model/user_stage_folder.h"

#include "model/cp932.h"
#include "model/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <unistd.h>

namespace pipoedit {

namespace {

constexpr int kMaxListedFiles = 30;  // the game reads no more names than this

QList<QByteArray> ListedNames(const QByteArray& text)
{
    QList<QByteArray> names;
    for (const QByteArray& word : text.simplified().split(' '))
        if (!word.isEmpty())
            names << word;
    return names;
}

}  // namespace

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
    const QString listPath = userDataFolder + QStringLiteral("/stagelist.dat");
    QByteArray text;
    QFile existing(QFileInfo::exists(listPath) ? listPath : installedList);
    if (existing.open(QIODevice::ReadOnly))
        text = existing.readAll();
    const QByteArray name = EncodeCp932(fileName);
    QList<QByteArray> names = ListedNames(text);
    for (const QByteArray& listed : names)
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    if (names.size() >= kMaxListedFiles) {
        if (error)
            *error = QStringLiteral("stagelist.dat already lists %1 files").arg(kMaxListedFiles);
        return false;
    }
    names << name;
    QByteArray list;
    for (const QByteArray& listed : names)
        list += listed + "\r\n";
    return SaveWholeFile(listPath, list, error);
}

}  // namespace pipoedit
