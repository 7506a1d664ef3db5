#pragma once
// The file menu's commands on the game's stage list: add the open file to the stagelist.dat
// the game reads for it, or take it out again. Each tells the outcome in a message box.

#include <QString>

class QWidget;

namespace pipoedit {

// `filePath` is the open file's absolute path (empty while the map has no file yet).
// `gameDir` the game's folder, `userDataDir` the user's data folder. True when the list changed.
bool AddToGameList(QWidget* parent, const QString& filePath, const QString& gameDir, const QString& userDataDir);
bool RemoveFromGameList(QWidget* parent, const QString& filePath, const QString& gameDir, const QString& userDataDir);

}  // namespace pipoedit
