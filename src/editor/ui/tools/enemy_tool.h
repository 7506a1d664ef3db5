#pragma once
// Places the palette's enemy in every cell the stroke crosses, standing on the cell's bottom.

#include "ui/tools/cell_stroke_tool.h"

namespace pipoedit {

class EnemyTool : public CellStrokeTool {
public:
    ToolId id() const override { return ToolId::Enemy; }
    QString name() const override { return QStringLiteral("敵"); }
    QString hint() const override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

protected:
    void applyAt(ToolContext& ctx, QPoint cell) override;
    QString undoText() const override { return QStringLiteral("敵の配置"); }
};

}  // namespace pipoedit
