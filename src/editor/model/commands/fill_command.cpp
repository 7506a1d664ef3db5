#include "model/commands/fill_command.h"

namespace pipoedit {

FillCommand::FillCommand(MapDocument& doc, const KindTables& kinds, int stage, QRect cells, const FillWith& with)
    : ContentCommand(doc, stage, with.what == FillWith::Erase ? QStringLiteral("範囲の消去") : QStringLiteral("範囲の塗りつぶし"))
{
    learn([&](EditorMap& map) { missed_ = FillArea(map, kinds, stage, cells, with); });
}

}  // namespace pipoedit
