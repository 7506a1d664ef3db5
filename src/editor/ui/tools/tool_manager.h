#pragma once
// The canvas's tools and which of them a stroke uses. The palette tools (map object, enemy,
// start position, erase) are what the radio buttons choose; the tool bar also chooses the fill
// and the selection. Whatever is chosen, Ctrl+drag selects and Shift+drag fills with what the
// palette tool places. The right button picks the kind under the mouse.

#include "ui/tools/fill_tool.h"
#include "ui/tools/tool.h"

#include <functional>
#include <vector>

namespace pipoedit {

class ToolManager {
public:
    ToolManager(MapDocument& doc, const KindTables& kinds);

    ToolContext& context() { return ctx_; }
    const ToolContext& context() const { return ctx_; }
    Tool* tool(ToolId id) const;
    const std::vector<std::unique_ptr<Tool>>& tools() const { return tools_; }

    // The palette tool the radio buttons show.
    ToolId paletteTool() const { return palette_; }
    // The tool a plain drag uses: the palette tool, the fill or the selection.
    ToolId chosenTool() const { return chosen_; }
    Tool* chosen() const { return tool(chosen_); }
    // A palette tool becomes the palette tool and the chosen one; the fill and the selection
    // become the chosen tool and keep the palette tool.
    void choose(ToolId id);
    // Called after the choice changes.
    std::function<void()> onChosen;

    // The tool of the stroke under way, or none.
    Tool* stroke() const { return stroke_; }
    // Starts a stroke over `cell` (cell units); false when a stroke is under way already.
    bool press(QPoint cell, Qt::KeyboardModifiers mods);
    void move(QPoint cell);
    // The mouse went beyond the canvas's edge with the button held.
    void leave();
    // Ends the stroke and gives its undo command (not pushed), or none.
    std::unique_ptr<QUndoCommand> release();
    // Abandons the stroke: the map is as before its press.
    void cancel();
    // The message to show after the last release, if any (cells a fill could not fill).
    QString releaseProblem() const { return problem_; }

    // What a right click on the cell picks: the palette tool and kind it selects. A cell with no
    // map object and no enemy (of the palette's enemy height) picks the eraser, kind -1.
    struct Picked {
        ToolId tool;
        int kind;
    };
    Picked pick(QPoint cell) const;

    // The status bar's text for the chosen tool.
    QString hint() const;

private:
    Tool* toolFor(Qt::KeyboardModifiers mods);

    ToolContext ctx_;
    std::vector<std::unique_ptr<Tool>> tools_;
    FillTool* fill_ = nullptr;
    ToolId palette_ = ToolId::MapObject;
    ToolId chosen_ = ToolId::MapObject;
    Tool* stroke_ = nullptr;
    QString problem_;
};

// True for the four tools the radio buttons choose.
bool IsPaletteTool(ToolId id);

}  // namespace pipoedit
