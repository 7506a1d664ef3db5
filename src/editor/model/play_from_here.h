#pragma once
// Test play from a chosen cell: the stage file as it would be saved, but with the start
// position of one stage moved to that cell. The map itself is not changed.

#include "model/editor_map.h"
#include "model/kind_tables.h"

#include <QByteArray>

namespace pipoedit {

// The file text with the hero of `stage` starting in the cell at (cellX, cellY) (map pixels,
// multiples of 32).
QByteArray FileStartingAt(const EditorMap& map, const KindTables& kinds, int stage, int cellX, int cellY);

}  // namespace pipoedit
