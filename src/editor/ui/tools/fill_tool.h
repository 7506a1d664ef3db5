#pragma once
// Fills the rectangle a drag spans, at the release, with what the chosen palette tool places:
// the selected map object or enemy, or nothing (erasing). The rectangle shows while dragging.

#include "ui/tools/tool.h"

namespace pipoedit {

class FillTool : public Tool {
public:
    ToolId id() const override { return ToolId::Fill; }
    QString name() const override { return QStringLiteral("塗りつぶし"); }
    QString hint() const override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

    // The palette tool whose work the fill does: MapObject, Enemy or Erase.
    void setMaterial(ToolId material) { material_ = material; }
    ToolId material() const { return material_; }
    // What each cell is filled with; nullopt when the material cannot fill (the start position,
    // or no kind selected).
    std::optional<FillWith> fillWith(const ToolContext& ctx) const;

    bool canStart(const ToolContext& ctx) const override { return fillWith(ctx).has_value(); }
    void press(ToolContext& ctx, QPoint cell) override;
    void move(ToolContext& ctx, QPoint cell) override;
    std::unique_ptr<QUndoCommand> release(ToolContext& ctx) override;
    void cancel(ToolContext& ctx) override;
    void drawPreview(QPainter& p, const CanvasGeometry& view) const override;
    bool hidesCursorBox() const override { return inStroke_; }

    // The cells the drag spans now.
    QRect span() const;
    // Cells of the last fill that found no free slot.
    int missed() const { return missed_; }

private:
    ToolId material_ = ToolId::MapObject;
    QPoint start_;
    QPoint end_;
    int missed_ = 0;
};

}  // namespace pipoedit
