#include "ui/stage_overview.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace pipoedit {

namespace {

// The strip shows at least this much of the map, so that a small stage is not blown up.
constexpr int kMinCols = 40;
constexpr int kMinRows = 15;
// The colour each map object shows in: the mean of its picture's pixels.
QColor meanColour(const QImage& sheet, QRect source)
{
    if (sheet.isNull() || !sheet.rect().contains(source))
        return QColor(128, 128, 128);
    qint64 r = 0, g = 0, b = 0;
    for (int y = source.top(); y <= source.bottom(); y += 2)
        for (int x = source.left(); x <= source.right(); x += 2) {
            const QRgb p = sheet.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    const qint64 n = qint64((source.width() + 1) / 2) * ((source.height() + 1) / 2);
    return QColor(int(r / n), int(g / n), int(b / n));
}

}  // namespace

StageOverview::StageOverview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ptrOverview"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("ステージの全体図：クリック・ドラッグで表示する場所を動かす"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StageOverview::showStage(const EditorMap& map, const KindTables& kinds, const CanvasPictures& pictures, int stage, QRect view)
{
    // The extent: the map's corner to whatever lies furthest right and down, the view included.
    int right = std::max(view.right() + 1, kMinCols * kCell);
    int bottom = std::max(view.bottom() + 1, kMinRows * kCell);
    for (const EditorObj& o : map.objs[stage])
        if (o.kind != -1) {
            right = std::max(right, o.x + kCell);
            bottom = std::max(bottom, o.y + kCell);
        }
    for (const EditorEnemy& e : map.enemies[stage])
        if (e.kind >= 0 && e.kind < kKindSlots) {
            right = std::max(right, e.x + kinds.enemyKinds[e.kind].width);
            bottom = std::max(bottom, e.y + kinds.enemyKinds[e.kind].height);
        }
    const StartPos& sp = map.startPos[stage];
    right = std::max(right, sp.x + kCell);
    bottom = std::max(bottom, sp.y + 2 * kCell);
    extent_ = QRect(0, 0, right, bottom);

    const QSize size = this->size().expandedTo(QSize(1, 1));
    picture_ = QImage(size, QImage::Format_RGB32);
    picture_.fill(QColor(24, 24, 32));
    scale_ = std::min(double(size.width()) / extent_.width(), double(size.height()) / extent_.height());
    QPainter p(&picture_);
    auto box = [this](int x, int y, int w, int h) {
        const QPoint a = stripPointOf(QPoint(x, y));
        return QRect(a, QSize(std::max(1, int(std::ceil(w * scale_))), std::max(1, int(std::ceil(h * scale_)))));
    };
    std::array<QColor, kKindSlots> colours;
    for (int k = 0; k < kKindSlots; ++k)
        colours[k] = meanColour(pictures.chip, QRect(kinds.objKinds[k].srcX, kinds.objKinds[k].srcY, kCell, kCell));
    for (const EditorObj& o : map.objs[stage])
        if (o.kind != -1)
            p.fillRect(box(o.x, o.y, kCell, kCell), o.kind >= 0 && o.kind < kKindSlots ? colours[o.kind] : QColor(128, 128, 128));
    for (const EditorEnemy& e : map.enemies[stage])
        if (e.kind >= 0 && e.kind < kKindSlots)
            p.fillRect(box(e.x, e.y, kinds.enemyKinds[e.kind].width, kinds.enemyKinds[e.kind].height), QColor(230, 60, 60));
    p.fillRect(box(sp.x, sp.y, kCell, 2 * kCell), QColor(60, 220, 255));
    // The view's rectangle.
    p.setPen(QColor(255, 230, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box(view.x(), view.y(), view.width(), view.height()).adjusted(0, 0, -1, -1));
    p.end();
    update();
}

QPoint StageOverview::mapPointAt(QPoint pos) const
{
    return {int(std::floor(pos.x() / scale_)) + extent_.left(), int(std::floor(pos.y() / scale_)) + extent_.top()};
}

QPoint StageOverview::stripPointOf(QPoint mapPoint) const
{
    return {int(std::floor((mapPoint.x() - extent_.left()) * scale_)), int(std::floor((mapPoint.y() - extent_.top()) * scale_))};
}

void StageOverview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 24, 32));
    p.drawImage(0, 0, picture_);
}

void StageOverview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onMoveTo)
        onMoveTo(mapPointAt(event->position().toPoint()));
}

void StageOverview::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && onMoveTo)
        onMoveTo(mapPointAt(event->position().toPoint()));
}

}  // namespace pipoedit
