#pragma once
// The mouse, the wheel and the keys on the map canvas, and the view they move: which part of
// the map shows at which size. Left-button strokes go to the tool manager, right-button clicks
// pick the kind under the mouse, the wheel and the arrow keys scroll, Ctrl+wheel zooms.

#include "ui/canvas_geometry.h"
#include "ui/tools/tool_manager.h"

#include <QObject>
#include <QPoint>

class QKeyEvent;
class QWheelEvent;

namespace pipoedit {

class MapCanvas;
struct EditorSession;

// The zoom levels, largest cells first, as canvas pixels per cell: 4x, 2x, 1, 1/2, 1/4.
const QList<int>& ZoomCellSizes();

class CanvasInteraction : public QObject {
    Q_OBJECT
public:
    CanvasInteraction(MapCanvas* canvas, ToolManager& tools, EditorSession& session, QObject* parent);

    const CanvasGeometry& view() const { return view_; }
    // The last mouse position over the canvas, far outside it when the mouse is not there.
    QPoint mousePos() const { return mousePos_; }
    bool mouseOnCanvas() const;
    // The cell (cell units) under the mouse; meaningful while mouseOnCanvas().
    QPoint mouseCell() const { return view_.cellIndexUnder(mousePos_); }

    void press(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
    void move(Qt::MouseButtons buttons, QPoint pos);
    void release(Qt::MouseButton button, QPoint pos);
    void leave();
    // True when the event was used.
    bool wheel(QWheelEvent* event);
    bool key(QKeyEvent* event);

    void scrollBy(int dx, int dy);
    // Back to the map's top-left corner.
    void scrollHome();
    // An arrow button is held: the view moves one cell in (dx, dy) each tick until released.
    void startScroll(int dx, int dy);
    void stopScroll();
    // One tick of the window's timer: moves a held scroll; the view never passes the map's
    // top-left corner.
    void tick();
    // Sets the size of a cell on the canvas, keeping the map point under `anchor` (canvas
    // pixels) in place.
    void setCellPx(int cellPx, QPoint anchor);
    // Scrolls so that a map point (map pixels) is on the canvas, if it is not.
    void bringIntoView(QPoint mapPoint);
    // Scrolls so that a map point lies in the middle of the canvas, as far as the map's
    // top-left corner allows.
    void centreOn(QPoint mapPoint);
    // The map rectangle (map pixels) the canvas shows.
    QRect viewOnMap() const;

signals:
    // Something the canvas shows changed.
    void changed();
    // The cell under the mouse changed, or the mouse left.
    void mouseCellChanged();
    // A right click picked a palette tool and kind.
    void picked(ToolManager::Picked picked);
    // A stroke ended with something to tell the user.
    void problem(const QString& text);
    // A stroke that edits live began (true) or ended: undo and redo wait meanwhile.
    void historyHeld(bool held);
    void zoomChanged(int cellPx);

private:
    void moved(QPoint pos);
    void clampScroll();

    MapCanvas* canvas_;
    ToolManager& tools_;
    EditorSession& session_;
    CanvasGeometry view_;
    QPoint mousePos_{-1000, -1000};
    bool scrolling_ = false;
    int scrollDX_ = 0;
    int scrollDY_ = 0;
};

}  // namespace pipoedit
