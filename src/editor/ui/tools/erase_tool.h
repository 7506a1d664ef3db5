#pragma once
// Erases what lies in every cell the stroke crosses: the enemy found by the palette's enemy height, then the map object.

#include "ui/tools/cell_stroke_tool.h"

namespace pipoedit {

class EraseTool : public CellStrokeTool {
public:
    ToolId id() const override { return ToolId::Erase; }
    QString name() const override { return QStringLiteral("消す"); }
    QString hint() const override;
    Qt::CursorShape cursor() const override { return Qt::ForbiddenCursor; }

protected:
    void applyAt(ToolContext& ctx, QPoint cell) override;
    QString undoText() const override { return QStringLiteral("消去"); }
};

}  // namespace pipoedit
