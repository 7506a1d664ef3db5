#pragma once
// The user's own stage folder, for a game installed where its stage folder cannot be written:
// $XDG_DATA_HOME/pipola/ (~/.local/share/pipola/), laid out like the game folder. The game
// reads its stagelist.dat and the stage files in its stg/ before the installed ones.

#include <QString>

namespace pipoedit {

// $XDG_DATA_HOME/pipola, or ~/.local/share/pipola (no trailing slash).
QString UserDataFolder();

// Whether files can be made in folder.
bool FolderIsWritable(const QString& folder);

// Makes sure the user's stagelist.dat in userDataFolder names fileName, so that the game lists
// a stage file saved there: a list that is not there yet starts as a copy of installedList.
// False with a message when the list cannot be written.
bool AddToUserStageList(const QString& userDataFolder, const QString& installedList, const QString& fileName,
                        QString* error);

}  // namespace pipoedit
