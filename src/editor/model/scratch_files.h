#pragma once
// The scratch files of test play and the stage check carry the number of the editor that made
// them, so that the next editor started after a crash can remove those left behind without
// touching a running editor's.

#include <QString>
#include <QStringList>

namespace pipoedit {

// The name pattern (for QTemporaryFile) of a scratch stage file of this editor.
QString ScratchStagePattern();
// The name pattern (for QTemporaryDir, in the system's temporary folder) of a stage check's
// work folder of this editor.
QString ScratchWorkPattern();

// Removes the scratch stage files in stageFolders, and the work folders in tempFolder, of
// editors that no longer run. Any process of the editor's number counts as running (a number
// taken again only leaves a scratch file a while longer). Gives the paths removed.
QStringList RemoveLeftScratchFiles(const QStringList& stageFolders, const QString& tempFolder);

}  // namespace pipoedit
