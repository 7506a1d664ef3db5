#pragma once
// Reading and writing stage files. The editor writes one value per line with CR LF line ends,
// Shift-JIS (code page 932) text, in the layout the game's loader reads:
//   version, lives, then per stage title, music, upper and lower background, gravity, the map
//   rows up to an "@" row, and at the first empty stage "end" and the clear message.

#include "model/editor_map.h"
#include "model/kind_tables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pipoedit {

constexpr int kSavedRows = 91;  // rows 0..90 are built for a stage
constexpr int kGameLastRow = 88;  // the game reads the editor's rows up to 88 ("@" included)
constexpr int kGameRowCells = 254;  // the game splits longer map lines
constexpr int kReadRows = 181;  // map lines read per stage
constexpr int kReadColumns = 257;  // characters read per map line
constexpr int kReadObjLimit = 1000;  // map objects read per stage
constexpr int kReadEnemyLimit = 70;  // enemies read per stage

// The first stage (0..20) without content; stages from it on are not written. 21 when all hold
// content.
int FirstEmptyStage(const EditorMap& map);

// The map text of one stage as it is written: rows 0 .. the "@" row, each `width` bytes.
QList<QByteArray> BuildStageRows(const EditorMap& map, const KindTables& kinds, int stage);

// The whole file as SaveMap writes it.
QByteArray MapFileBytes(const EditorMap& map, const KindTables& kinds);

// What a save would lose or the game would read wrongly, one Japanese line per finding (empty
// when nothing is lost).
QStringList SaveLosses(const EditorMap& map, const KindTables& kinds);

// The checks before saving, on the stage being edited. Gives the error message to show, or an
// empty text when the map may be saved. `askedName` selects the checks of the save-as command
// (empty title, music or background, gravity); the blank and encoding checks run for every save.
QString SaveCheckMessage(const EditorMap& map, int curStage, bool askedName);

// Writes the file through a temporary file renamed over the old one. False with `error` set
// when it could not be written; the old file is then untouched.
bool SaveMap(const EditorMap& map, const KindTables& kinds, const QString& path, QString* error = nullptr);

// Reads a stage file's text into the map (which is reset to a new map first). A truncated or
// malformed text is read as far as it goes.
void OpenMapBytes(EditorMap& map, const KindTables& kinds, const QByteArray& text);

// False, with the map unchanged and the reason in *why (Japanese), when the file cannot be
// read or is refused: only a regular file of at most kStageFileLimit bytes is read.
bool OpenMap(EditorMap& map, const KindTables& kinds, const QString& path, QString* why = nullptr);

}  // namespace pipoedit
