#include "ui/game_programs.h"

#include <QDir>
#include <QFileInfo>

namespace pipoedit {

QString GameProgram(const QString& programDir, const QString& editorDir, const QString& name, const char* variable)
{
    const QString set = qEnvironmentVariable(variable);
    if (!set.isEmpty())
        return set;
    const QFileInfo beside(QDir(programDir).absoluteFilePath(name));
    if (beside.isFile() && beside.isExecutable())
        return QDir::cleanPath(beside.absoluteFilePath());
    return QDir::cleanPath(QDir(editorDir).absoluteFilePath(QStringLiteral("../") + name));
}

}  // namespace pipoedit
