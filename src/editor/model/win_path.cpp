#include "model/win_path.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace pipoedit {

QString ResolveWinPath(const QString& baseDir, const QString& winPath)
{
    QString current = QDir(baseDir).absolutePath();
    const QStringList parts = winPath.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = QFileInfo(current).absolutePath();
            continue;
        }
        QDir dir(current);
        QString match = part;
        if (!dir.exists(part)) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
            }
        }
        current = dir.filePath(match);
    }
    return current;
}

bool WinFileExists(const QString& baseDir, const QString& winPath)
{
    QFileInfo info(ResolveWinPath(baseDir, winPath));
    return info.exists() && info.isFile();
}

}  // namespace pipoedit
