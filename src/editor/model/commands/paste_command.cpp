#include "model/commands/paste_command.h"

namespace pipoedit {

PasteCommand::PasteCommand(MapDocument& doc, int stage, const Clip& clip, QPoint cellPos)
    : ContentCommand(doc, stage, QStringLiteral("貼り付け"))
{
    learn([&](EditorMap& map) { missed_ = PasteClip(map, stage, clip, cellPos); });
}

}  // namespace pipoedit
