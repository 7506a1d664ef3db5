#include "model/commands/paint_command.h"

namespace pipoedit {

PaintCommand::PaintCommand(MapDocument& doc, int stage, const StageContent& before, const QString& text)
    : ContentCommand(doc, stage, text)
{
    takeDone(before);
}

}  // namespace pipoedit
