#include "ui/tools/start_position_tool.h"

namespace pipoedit {

QString StartPositionTool::hint() const
{
    return QStringLiteral("クリック: スタートポジションを置く　Ctrl+ドラッグ: 範囲選択　右クリック: 拾う");
}

void StartPositionTool::applyAt(ToolContext& ctx, QPoint cell) { SetStartPos(ctx.doc.map(), ctx.stage, cell.x(), cell.y()); }

}  // namespace pipoedit
