#include "ui/tools/fill_tool.h"

#include "model/commands/fill_command.h"

#include <QPainter>

namespace pipoedit {

QString FillTool::hint() const
{
    return QStringLiteral("ドラッグ: 範囲を塗りつぶす（選んだオブジェクト・敵で。「消す」なら範囲を消す）　Ctrl+ドラッグ: 範囲選択");
}

std::optional<FillWith> FillTool::fillWith(const ToolContext& ctx) const
{
    FillWith with;
    switch (material_) {
    case ToolId::MapObject:
        if (ctx.objKind < 0)
            return std::nullopt;
        with.what = FillWith::MapObject;
        with.kind = ctx.objKind;
        return with;
    case ToolId::Enemy:
        if (ctx.enemyKind < 0)
            return std::nullopt;
        with.what = FillWith::Enemy;
        with.kind = ctx.enemyKind;
        with.height = ctx.enemyHeight();
        return with;
    case ToolId::Erase:
        with.what = FillWith::Erase;
        return with;
    default:
        return std::nullopt;
    }
}

QRect FillTool::span() const { return CellSpan(start_, end_); }

void FillTool::press(ToolContext&, QPoint cell)
{
    start_ = end_ = cell;
    missed_ = 0;
    inStroke_ = true;
}

void FillTool::move(ToolContext&, QPoint cell)
{
    if (inStroke_)
        end_ = cell;
}

std::unique_ptr<QUndoCommand> FillTool::release(ToolContext& ctx)
{
    if (!inStroke_)
        return nullptr;
    inStroke_ = false;
    const std::optional<FillWith> with = fillWith(ctx);
    if (!with)
        return nullptr;
    auto fill = std::make_unique<FillCommand>(ctx.doc, ctx.kinds, ctx.stage, span(), *with);
    missed_ = fill->missed();
    if (fill->isObsolete())
        return nullptr;
    return fill;
}

void FillTool::cancel(ToolContext&) { inStroke_ = false; }

void FillTool::drawPreview(QPainter& p, const CanvasGeometry& view) const
{
    if (!inStroke_)
        return;
    // The rectangle being filled, inverted against blue as the cursor box is.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(view.cellsOnCanvas(span()), QColor(0, 0, 255));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace pipoedit
