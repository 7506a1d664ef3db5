#include "ui/tools/erase_tool.h"

namespace pipoedit {

QString EraseTool::hint() const
{
    return QStringLiteral("ドラッグ: 消す　Shift+ドラッグ: 範囲を消す　Ctrl+ドラッグ: 範囲選択　右クリック: 拾う");
}

void EraseTool::applyAt(ToolContext& ctx, QPoint cell) { EraseAt(ctx.doc.map(), ctx.stage, cell.x(), cell.y(), ctx.enemyHeight()); }

}  // namespace pipoedit
