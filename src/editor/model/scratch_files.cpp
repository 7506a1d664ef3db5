#include "model/scratch_files.h"

#include "model/recovery_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace pipoedit {

namespace {

// The editor's process number in a scratch name, or 0 when the name is not one.
qint64 ownerOf(const QString& name, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

}  // namespace

QString ScratchStagePattern() { return QStringLiteral("pipoedit-%1-XXXXXX.dat").arg(getpid()); }

QString ScratchWorkPattern() { return QDir::tempPath() + QStringLiteral("/pipoedit-check-%1-XXXXXX").arg(getpid()); }

QStringList RemoveLeftScratchFiles(const QStringList& stageFolders, const QString& tempFolder)
{
    static const QRegularExpression stageName(QStringLiteral("^pipoedit-([0-9]+)-[A-Za-z0-9]{6}\\.dat$"));
    static const QRegularExpression workName(QStringLiteral("^pipoedit-check-([0-9]+)-[A-Za-z0-9]{6}$"));
    QStringList removed;
    for (const QString& folder : stageFolders) {
        const QDir dir(folder);
        // Links are never followed out of the folder: a planted one is removed as a link.
        for (const QString& name : dir.entryList({QStringLiteral("pipoedit-*.dat")}, QDir::Files | QDir::System | QDir::Hidden)) {
            const qint64 owner = ownerOf(name, stageName);
            if (owner > 0 && !ProcessRuns(owner) && QFile::remove(dir.filePath(name)))
                removed << dir.filePath(name);
        }
    }
    if (!tempFolder.isEmpty()) {
        const QDir temp(tempFolder);
        for (const QString& name : temp.entryList({QStringLiteral("pipoedit-check-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const qint64 owner = ownerOf(name, workName);
            const QFileInfo info(temp.filePath(name));
            // Only a real folder of this user's: removeRecursively does not follow links inside.
            if (owner > 0 && !info.isSymLink() && info.ownerId() == getuid() && !ProcessRuns(owner) && QDir(info.filePath()).removeRecursively())
                removed << info.filePath();
        }
    }
    return removed;
}

}  // namespace pipoedit
