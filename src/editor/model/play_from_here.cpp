#include "model/play_from_here.h"

#include "model/map_file.h"

namespace pipoedit {

QByteArray FileStartingAt(const EditorMap& map, const KindTables& kinds, int stage, int cellX, int cellY)
{
    auto copy = MakeMap();
    *copy = map;
    SetStartPos(*copy, stage, cellX, cellY);
    return MapFileBytes(*copy, kinds);
}

}  // namespace pipoedit
