#pragma once
// Sets the stage's start position to the cell under the mouse (the last cell of a drag wins).

#include "ui/tools/cell_stroke_tool.h"

namespace pipoedit {

class StartPositionTool : public CellStrokeTool {
public:
    ToolId id() const override { return ToolId::StartPosition; }
    QString name() const override { return QStringLiteral("スタートポジション"); }
    QString shortName() const override { return QStringLiteral("スタート"); }
    QString hint() const override;
    Qt::CursorShape cursor() const override { return Qt::PointingHandCursor; }

protected:
    void applyAt(ToolContext& ctx, QPoint cell) override;
    QString undoText() const override { return QStringLiteral("スタートポジション"); }
};

}  // namespace pipoedit
