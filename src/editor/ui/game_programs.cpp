#include "ui/game_programs.h"

#include <QDir>

namespace pipoedit {

QString GameProgram(const QString& editorDir, const QString& name, const char* variable)
{
    const QString set = qEnvironmentVariable(variable);
    if (!set.isEmpty())
        return set;
    return QDir::cleanPath(QDir(editorDir).absoluteFilePath(QStringLiteral("../") + name));
}

}  // namespace pipoedit
