#pragma once
// Selects the rectangle a drag spans, for copying, cutting, pasting and clearing. It changes
// no map object and makes no undo step.

#include "ui/tools/tool.h"

namespace pipoedit {

class SelectionTool : public Tool {
public:
    ToolId id() const override { return ToolId::Select; }
    QString name() const override { return QStringLiteral("範囲選択"); }
    QString hint() const override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }

    void press(ToolContext& ctx, QPoint cell) override;
    void move(ToolContext& ctx, QPoint cell) override;
    std::unique_ptr<QUndoCommand> release(ToolContext& ctx) override;
    void cancel(ToolContext& ctx) override;
    bool hidesCursorBox() const override { return inStroke_; }

private:
    QPoint start_;
};

}  // namespace pipoedit
