#include "ui/tools/map_object_tool.h"

namespace pipoedit {

QString MapObjectTool::hint() const
{
    return QStringLiteral("ドラッグ: オブジェクトを置く　Shift+ドラッグ: 塗りつぶし　Ctrl+ドラッグ: 範囲選択　右クリック: 拾う");
}

void MapObjectTool::applyAt(ToolContext& ctx, QPoint cell)
{
    if (ctx.objKind >= 0)
        PlaceMapObj(ctx.doc.map(), ctx.stage, cell.x(), cell.y(), ctx.objKind);
}

}  // namespace pipoedit
