#include "model/commands/cut_command.h"

#include "model/area_edit.h"

namespace pipoedit {

CutCommand::CutCommand(MapDocument& doc, const KindTables& kinds, int stage, QRect cells)
    : ContentCommand(doc, stage, QStringLiteral("切り取り"))
{
    learn([&](EditorMap& map) { EraseArea(map, kinds, stage, cells); });
}

}  // namespace pipoedit
