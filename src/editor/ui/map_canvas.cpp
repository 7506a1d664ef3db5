#include "ui/map_canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace pipoedit {

MapCanvas::MapCanvas(QWidget* parent)
    : QWidget(parent), picture_(320, 240, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("ptrDisp"));
    setFixedSize(320, 240);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.fill(Qt::black);
}

void MapCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (onMouse)
        onMouse(event->buttons(), event->position().toPoint());
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouse)
        onMouse(event->buttons(), event->position().toPoint());
}

} // namespace pipoedit
