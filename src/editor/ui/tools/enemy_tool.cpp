#include "ui/tools/enemy_tool.h"

namespace pipoedit {

QString EnemyTool::hint() const
{
    return QStringLiteral("ドラッグ: 敵を置く　Shift+ドラッグ: 塗りつぶし　Ctrl+ドラッグ: 範囲選択　右クリック: 拾う");
}

void EnemyTool::applyAt(ToolContext& ctx, QPoint cell)
{
    if (ctx.enemyKind >= 0)
        PlaceEnemy(ctx.doc.map(), ctx.stage, cell.x(), cell.y(), ctx.enemyKind, ctx.enemyHeight());
}

}  // namespace pipoedit
