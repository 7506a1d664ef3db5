#include "ui/map_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace pipoedit {

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent), picture_(320, 240, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("ptrDisp"));
    resize(320, 240);
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(Qt::black);
}

void MapCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void MapCanvas::resizeEvent(QResizeEvent*)
{
    if (picture_.size() == size())
        return;
    picture_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture_.fill(Qt::black);
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(event->button(), event->buttons(), event->modifiers(), event->position().toPoint());
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event->buttons(), event->position().toPoint());
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(event->button(), event->position().toPoint());
}

void MapCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onLeave)
        onLeave();
}

void MapCanvas::wheelEvent(QWheelEvent* event)
{
    if (onWheel && onWheel(event))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

void MapCanvas::keyPressEvent(QKeyEvent* event)
{
    if (onKey && onKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace pipoedit
