#include "ui/tools/selection_tool.h"

namespace pipoedit {

QString SelectionTool::hint() const
{
    return QStringLiteral("ドラッグ: 範囲選択　Delete: 範囲を消す　Ctrl+C / Ctrl+X / Ctrl+V: コピー / 切り取り / 貼り付け　Esc: 選択の解除");
}

void SelectionTool::press(ToolContext& ctx, QPoint cell)
{
    start_ = cell;
    inStroke_ = true;
    ctx.selection = CellSpan(cell, cell);
}

void SelectionTool::move(ToolContext& ctx, QPoint cell)
{
    if (inStroke_)
        ctx.selection = CellSpan(start_, cell);
}

std::unique_ptr<QUndoCommand> SelectionTool::release(ToolContext&)
{
    inStroke_ = false;
    return nullptr;
}

void SelectionTool::cancel(ToolContext& ctx)
{
    inStroke_ = false;
    ctx.selection.reset();
}

}  // namespace pipoedit
