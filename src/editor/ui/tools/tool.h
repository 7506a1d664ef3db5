#pragma once
// A tool of the map canvas: what a left-button stroke does from press to release. A tool works
// on the map through its context and draws nothing itself but its preview, so tests drive it
// without a window: press, move over cells, release, and look at the undo command it made.
//
// To add a tool: derive from Tool (or from CellStrokeTool for one that edits each cell the
// stroke crosses), give it an id in ToolId, and register it in ToolManager's constructor.

#include "model/area_edit.h"
#include "model/map_document.h"
#include "ui/canvas_geometry.h"

#include <QPoint>
#include <QString>
#include <QUndoCommand>

#include <memory>
#include <optional>

class QPainter;

namespace pipoedit {

// Everything a tool reads or changes: the map, the kinds, the stage shown, the palette's
// choices and the selection.
struct ToolContext {
    ToolContext(MapDocument& d, const KindTables& k) : doc(d), kinds(k) {}
    MapDocument& doc;
    const KindTables& kinds;
    int stage = 0;
    int objKind = -1;  // the map-object kind selected in the palette, -1 for none
    int enemyKind = -1;  // the enemy kind selected in the palette, -1 for none
    std::optional<QRect> selection;  // in cells

    int enemyHeight() const { return kinds.enemyHeight(enemyKind); }
};

enum class ToolId { MapObject,
                    Enemy,
                    StartPosition,
                    Erase,
                    Fill,
                    Select };

class Tool {
public:
    virtual ~Tool() = default;

    virtual ToolId id() const = 0;
    // The tool's name, as the tool bar and the help show it.
    virtual QString name() const = 0;
    // The name under the tool's button, where the full name takes too much room.
    virtual QString shortName() const { return name(); }
    // The gestures the status bar shows while the tool is active.
    virtual QString hint() const = 0;
    virtual Qt::CursorShape cursor() const { return Qt::CrossCursor; }
    // False when the tool cannot work with the palette's choice (no kind to place).
    virtual bool canStart(const ToolContext&) const { return true; }
    // True while the stroke changes the map live: the history waits until it ends.
    virtual bool editsLive() const { return false; }

    // A stroke: the button went down over `cell` (cell units), the mouse crossed cells, the
    // button came up. release gives the undo command the stroke makes (not yet pushed), or none.
    virtual void press(ToolContext& ctx, QPoint cell) = 0;
    virtual void move(ToolContext& ctx, QPoint cell) = 0;
    virtual std::unique_ptr<QUndoCommand> release(ToolContext& ctx) = 0;
    // The stroke is abandoned: the map is as it was before the press.
    virtual void cancel(ToolContext& ctx) = 0;
    // The mouse left the canvas while the button was held.
    virtual void leave() {}

    bool inStroke() const { return inStroke_; }
    // Draws what the stroke under way will do; the canvas's cursor box shows unless it is hidden.
    virtual void drawPreview(QPainter&, const CanvasGeometry&) const {}
    virtual bool hidesCursorBox() const { return false; }

protected:
    bool inStroke_ = false;
};

}  // namespace pipoedit
