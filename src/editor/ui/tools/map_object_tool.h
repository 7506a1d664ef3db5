#pragma once
// Places the palette's map object in every cell the stroke crosses, replacing the object there.

#include "ui/tools/cell_stroke_tool.h"

namespace pipoedit {

class MapObjectTool : public CellStrokeTool {
public:
    ToolId id() const override { return ToolId::MapObject; }
    QString name() const override { return QStringLiteral("マップオブジェクト"); }
    QString shortName() const override { return QStringLiteral("オブジェクト"); }
    QString hint() const override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

protected:
    void applyAt(ToolContext& ctx, QPoint cell) override;
    QString undoText() const override { return QStringLiteral("オブジェクトの配置"); }
};

}  // namespace pipoedit
