#pragma once
// The game's list of stage files, "stagelist.dat": whitespace-separated file names of stg/,
// of which the game reads the first 30. The editor adds the open file to the list the game
// will read for it, and takes it out again.
//
// Which list the game reads follows the game's own rule: from a game folder it can write, the
// game reads only that folder (its stg/ and its stagelist.dat); from one it cannot write (an
// installed game), it reads the user's data folder first: the user's stagelist.dat when there
// is one, else the installed one, and stage files from the user's stg/, then the installed stg/.

#include <QString>

namespace pipoedit {

constexpr int kMaxListedFiles = 30;  // the game reads no more names than this
constexpr int kMaxListedChars = 225;  // the stage select shows the names as one text

struct StageListPlace {
    // Empty when the game never reads the file from where it lies.
    QString listPath;
    // Where the list starts from when listPath is not there yet (the installed list).
    QString seedPath;
    // The name the list holds: the file's name inside stg/.
    QString fileName;
};

// The list the game reads for the stage file at stageFilePath. gameWritable: whether the game
// can write its folder (and so keeps to it).
StageListPlace StageListFor(const QString& stageFilePath, const QString& gameDir, const QString& userDataDir,
                            bool gameWritable);

enum class ListChange { Done,
                        AlreadyListed,
                        NotListed,
                        Full,
                        TooLong,
                        Unreadable,
                        WriteFailed };

// Adds (removes) the name in the list at place.listPath, written with CR LF line ends through a
// new file renamed over the old. A list that is not there yet starts as a copy of seedPath.
// Names compare without regard to case, as the game finds its files. `error` gets the
// system's reason for Unreadable and WriteFailed.
ListChange AddToStageList(const StageListPlace& place, QString* error = nullptr);
ListChange RemoveFromStageList(const StageListPlace& place, QString* error = nullptr);

// What happened, in Japanese for the editor's message boxes.
QString ListChangeText(ListChange change, const StageListPlace& place, bool adding, const QString& error);

}  // namespace pipoedit
