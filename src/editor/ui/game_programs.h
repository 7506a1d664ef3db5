#pragma once
// Where the editor finds the game's programs: beside the editor's own program when it is there
// (an installed editor: all of them in /usr/games), else in the game folder one level above the
// editor's folder (a build), or where an environment variable says.

#include <QString>

namespace pipoedit {

// `name` is the program's file name ("pipola"); `variable` the environment variable that
// overrides the whole path ("PIPOEDIT_GAME"); `programDir` the folder the editor's program lies
// in; `editorDir` the folder it works from.
QString GameProgram(const QString& programDir, const QString& editorDir, const QString& name, const char* variable);

}  // namespace pipoedit
