#pragma once
// The base of the tools that edit every cell a stroke crosses (placing objects and enemies,
// setting the start position, erasing): the map changes as the mouse moves, and the release
// makes the whole stroke one undo step.

#include "model/stage_content.h"
#include "ui/tools/tool.h"

namespace pipoedit {

class CellStrokeTool : public Tool {
public:
    bool editsLive() const override { return true; }
    void press(ToolContext& ctx, QPoint cell) override;
    void move(ToolContext& ctx, QPoint cell) override;
    std::unique_ptr<QUndoCommand> release(ToolContext& ctx) override;
    void cancel(ToolContext& ctx) override;
    // A move beyond the canvas's edge edits nothing; the next move inside starts a new line.
    void leave() override { lastCell_.reset(); }

protected:
    // Edits one cell; `cell` is its top-left corner in map pixels.
    virtual void applyAt(ToolContext& ctx, QPoint cell) = 0;
    // The text of the stroke's undo step.
    virtual QString undoText() const = 0;

private:
    std::unique_ptr<StageContent> before_;
    int stage_ = 0;
    std::optional<QPoint> lastCell_;
};

}  // namespace pipoedit
