#include "ui/tools/cell_stroke_tool.h"

#include "model/commands/paint_command.h"

namespace pipoedit {

void CellStrokeTool::press(ToolContext& ctx, QPoint cell)
{
    stage_ = ctx.stage;
    before_ = std::make_unique<StageContent>(TakeContent(ctx.doc.map(), stage_));
    inStroke_ = true;
    lastCell_ = cell;
    applyAt(ctx, cell * kCell);
}

void CellStrokeTool::move(ToolContext& ctx, QPoint cell)
{
    if (!inStroke_)
        return;
    // Every cell between this move and the last, so that a fast drag leaves no gap.
    for (const QPoint& c : CellsOnLine(lastCell_.value_or(cell), cell))
        applyAt(ctx, c * kCell);
    lastCell_ = cell;
}

std::unique_ptr<QUndoCommand> CellStrokeTool::release(ToolContext& ctx)
{
    inStroke_ = false;
    lastCell_.reset();
    if (!before_)
        return nullptr;
    auto command = std::make_unique<PaintCommand>(ctx.doc, stage_, *before_, undoText());
    before_.reset();
    if (command->isObsolete())
        return nullptr;
    return command;
}

void CellStrokeTool::cancel(ToolContext& ctx)
{
    inStroke_ = false;
    lastCell_.reset();
    if (!before_)
        return;
    ContentDiff(*before_, ctx.doc.map(), stage_).applyBefore(ctx.doc.map(), stage_);
    before_.reset();
    ctx.doc.touched(stage_);
}

}  // namespace pipoedit
