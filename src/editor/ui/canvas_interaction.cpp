#include "ui/canvas_interaction.h"

#include "model/commands/cut_command.h"
#include "ui/editor_session.h"
#include "ui/map_canvas.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace pipoedit {

namespace {

// Cells scrolled per notch of the mouse wheel.
constexpr int kWheelCells = 2;

}  // namespace

const QList<int>& ZoomCellSizes()
{
    static const QList<int> sizes = {128, 64, 32, 16, 8};
    return sizes;
}

CanvasInteraction::CanvasInteraction(MapCanvas* canvas, ToolManager& tools, EditorSession& session, QObject* parent)
    : QObject(parent), canvas_(canvas), tools_(tools), session_(session)
{
}

bool CanvasInteraction::mouseOnCanvas() const { return canvas_->rect().contains(mousePos_); }

void CanvasInteraction::moved(QPoint pos)
{
    mousePos_ = pos;
    emit mouseCellChanged();
    emit changed();
}

void CanvasInteraction::press(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos)
{
    if (!canvas_->rect().contains(pos) || tools_.stroke())
        return;
    moved(pos);
    const QPoint cell = view_.cellIndexUnder(pos);
    if (button == Qt::RightButton) {
        emit picked(tools_.pick(cell));
        return;
    }
    if (button != Qt::LeftButton)
        return;
    tools_.press(cell, mods);
    // The history stays as it is until the stroke is one step of it.
    if (tools_.stroke()->editsLive())
        emit historyHeld(true);
}

void CanvasInteraction::move(Qt::MouseButtons buttons, QPoint pos)
{
    // The canvas keeps the mouse while a button is held; moves beyond its edge edit nothing.
    if (!canvas_->rect().contains(pos)) {
        tools_.leave();
        return;
    }
    moved(pos);
    const QPoint cell = view_.cellIndexUnder(pos);
    if (Tool* stroke = tools_.stroke()) {
        // A stroke that edits cells goes on only while the left button is held.
        if (!stroke->editsLive() || (buttons & Qt::LeftButton))
            tools_.move(cell);
        return;
    }
    // A right-button drag keeps picking, as a press does.
    if (buttons & Qt::RightButton)
        emit picked(tools_.pick(cell));
}

void CanvasInteraction::release(Qt::MouseButton button, QPoint)
{
    if (button != Qt::LeftButton)
        return;
    Tool* stroke = tools_.stroke();
    std::unique_ptr<QUndoCommand> command = tools_.release();
    emit changed();
    if (command)
        session_.doc.push(command.release());
    if (stroke && stroke->editsLive())
        emit historyHeld(false);
    if (!tools_.releaseProblem().isEmpty())
        emit problem(tools_.releaseProblem());
}

void CanvasInteraction::leave()
{
    mousePos_ = {-1000, -1000};
    emit mouseCellChanged();
    emit changed();
}

bool CanvasInteraction::wheel(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int notches = (angle.y() != 0 ? angle.y() : angle.x()) / 120;
    if (notches == 0)
        return true;
    if (event->modifiers() & Qt::ControlModifier) {
        // Towards the user (up) shows the map larger.
        const QList<int>& sizes = ZoomCellSizes();
        const int index = std::clamp(int(sizes.indexOf(view_.cellPx)) - notches, 0, int(sizes.size()) - 1);
        setCellPx(sizes[index], event->position().toPoint());
        return true;
    }
    const int step = kWheelCells * view_.cellPx * notches;
    if ((event->modifiers() & Qt::ShiftModifier) || angle.y() == 0)
        scrollBy(step, 0);
    else
        scrollBy(0, step);
    return true;
}

bool CanvasInteraction::key(QKeyEvent* event)
{
    const int step = view_.cellPx;
    ToolContext& ctx = tools_.context();
    switch (event->key()) {
    case Qt::Key_Left:
        scrollBy(step, 0);
        return true;
    case Qt::Key_Right:
        scrollBy(-step, 0);
        return true;
    case Qt::Key_Up:
        scrollBy(0, step);
        return true;
    case Qt::Key_Down:
        scrollBy(0, -step);
        return true;
    case Qt::Key_Delete:
        if (ctx.selection)
            session_.doc.push(new CutCommand(session_.doc, session_.kinds, session_.curStage, *ctx.selection));
        return true;
    case Qt::Key_Escape:
        ctx.selection.reset();
        emit changed();
        return true;
    default:
        return false;
    }
}

void CanvasInteraction::scrollBy(int dx, int dy)
{
    view_.scrollX += dx;
    view_.scrollY += dy;
    clampScroll();
    emit mouseCellChanged();
    emit changed();
}

void CanvasInteraction::scrollHome()
{
    view_.scrollX = view_.scrollY = 0;
    emit mouseCellChanged();
    emit changed();
}

void CanvasInteraction::clampScroll()
{
    // The map cannot be scrolled above or left of its top-left corner.
    view_.scrollX = std::min(view_.scrollX, 0);
    view_.scrollY = std::min(view_.scrollY, 0);
}

void CanvasInteraction::startScroll(int dx, int dy)
{
    scrolling_ = true;
    scrollDX_ = dx * view_.cellPx;
    scrollDY_ = dy * view_.cellPx;
}

void CanvasInteraction::stopScroll()
{
    scrolling_ = false;
    scrollDX_ = scrollDY_ = 0;
}

void CanvasInteraction::tick()
{
    if (scrolling_ && (scrollDX_ != 0 || scrollDY_ != 0)) {
        view_.scrollX += scrollDX_;
        view_.scrollY += scrollDY_;
        emit mouseCellChanged();
        emit changed();
    }
    // At the top-left corner a held scroll towards it stops.
    if (view_.scrollY >= 0) {
        if (view_.scrollY != 0)
            emit changed();
        view_.scrollY = 0;
        scrollDY_ = 0;
    }
    if (view_.scrollX >= 0) {
        if (view_.scrollX != 0)
            emit changed();
        view_.scrollX = 0;
        scrollDX_ = 0;
    }
}

void CanvasInteraction::setCellPx(int cellPx, QPoint anchor)
{
    if (cellPx != view_.cellPx) {
        // The cell under the anchor stays under it, and the view begins on a whole cell of the
        // new size, so that the grid and the cursor box fall on the cells.
        auto keep = [&](int scroll, int at) {
            const int cell = FloorDiv(FloorDiv((at - scroll) * kCell, view_.cellPx), kCell);
            return std::min(0, (FloorDiv(at, cellPx) - cell) * cellPx);
        };
        view_.scrollX = keep(view_.scrollX, anchor.x());
        view_.scrollY = keep(view_.scrollY, anchor.y());
        view_.cellPx = cellPx;
        // Scrolling steps belong to the old cell size.
        if (scrolling_) {
            scrollDX_ = scrollDX_ > 0 ? cellPx : scrollDX_ < 0 ? -cellPx
                                                               : 0;
            scrollDY_ = scrollDY_ > 0 ? cellPx : scrollDY_ < 0 ? -cellPx
                                                               : 0;
        }
    }
    emit zoomChanged(view_.cellPx);
    emit mouseCellChanged();
    emit changed();
}

void CanvasInteraction::bringIntoView(QPoint mapPoint)
{
    if (!canvas_->rect().contains(view_.onCanvas(mapPoint.x(), mapPoint.y())))
        centreOn(mapPoint);
}

void CanvasInteraction::centreOn(QPoint mapPoint)
{
    // On whole cells, never beyond the map's top-left corner.
    const int cellPx = view_.cellPx;
    view_.scrollX = std::min(0, FloorDiv(canvas_->width() / 2 - mapPoint.x() * cellPx / kCell, cellPx) * cellPx);
    view_.scrollY = std::min(0, FloorDiv(canvas_->height() / 2 - mapPoint.y() * cellPx / kCell, cellPx) * cellPx);
    emit mouseCellChanged();
    emit changed();
}

QRect CanvasInteraction::viewOnMap() const
{
    const int cellPx = view_.cellPx;
    return {-view_.scrollX * kCell / cellPx, -view_.scrollY * kCell / cellPx, canvas_->width() * kCell / cellPx,
            canvas_->height() * kCell / cellPx};
}

}  // namespace pipoedit
