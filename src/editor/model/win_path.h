#pragma once
// Data paths are written Windows style ("..\stg\def.dat"): "\" (or "/") separates the parts and
// names match whatever their case. They are resolved against the editor's own folder.

#include <QString>

namespace pipoedit {

// Resolves winPath against baseDir: "." and ".." as usual, each other part matched to an
// existing entry regardless of case; parts that do not exist are kept as written.
QString ResolveWinPath(const QString& baseDir, const QString& winPath);

// True when the path names an existing file (names matched regardless of case).
bool WinFileExists(const QString& baseDir, const QString& winPath);

}  // namespace pipoedit
