#include "model/commands/content_command.h"

namespace pipoedit {

ContentCommand::ContentCommand(MapDocument& doc, int stage, const QString& text)
    : QUndoCommand(text), doc_(doc), stage_(stage)
{
}

void ContentCommand::takeDone(const StageContent& before)
{
    diff_ = ContentDiff(before, doc_.map(), stage_);
    setObsolete(diff_.isEmpty());
}

void ContentCommand::redo()
{
    diff_.applyAfter(doc_.map(), stage_);
    doc_.touched(stage_);
}

void ContentCommand::undo()
{
    diff_.applyBefore(doc_.map(), stage_);
    doc_.touched(stage_);
}

}  // namespace pipoedit
