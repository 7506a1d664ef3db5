#include "model/commands/shift_command.h"

namespace pipoedit {

ShiftCommand::ShiftCommand(MapDocument& doc, int stage, int dx, int dy, int hold)
    : QUndoCommand(QStringLiteral("シフト")), doc_(doc), stage_(stage), dx_(dx), dy_(dy), hold_(hold)
{
    setObsolete(dx == 0 && dy == 0);
}

void ShiftCommand::redo()
{
    ShiftStage(doc_.map(), stage_, dx_, dy_);
    doc_.touched(stage_);
}

void ShiftCommand::undo()
{
    ShiftStage(doc_.map(), stage_, -dx_, -dy_);
    doc_.touched(stage_);
}

bool ShiftCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ShiftCommand*>(other);
    if (next->stage_ != stage_ || next->hold_ != hold_)
        return false;
    dx_ += next->dx_;
    dy_ += next->dy_;
    // Moved there and back within one press: nothing is left to undo.
    setObsolete(dx_ == 0 && dy_ == 0);
    return true;
}

}  // namespace pipoedit
