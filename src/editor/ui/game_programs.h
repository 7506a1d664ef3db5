#pragma once
// Where the editor finds the game's programs: beside its own folder's parent (the editor lies
// one level below the game), or where an environment variable says.

#include <QString>

namespace pipoedit {

// `name` is the program's file name ("pipola"); `variable` the environment variable that
// overrides the whole path ("PIPOEDIT_GAME").
QString GameProgram(const QString& editorDir, const QString& name, const char* variable);

}  // namespace pipoedit
