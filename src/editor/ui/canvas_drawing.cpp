#include "ui/canvas_drawing.h"

#include "ui/tools/tool.h"

#include <QPainter>

namespace pipoedit {

void DrawCanvas(QImage& canvas, const CanvasScene& s)
{
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    const CanvasGeometry& v = s.view;
    const int cellPx = v.cellPx;
    const QRect view = canvas.rect();
    auto scaled = [&](int mapPixels) { return mapPixels * cellPx / kCell; };

    for (const EditorObj& o : s.map.objs[s.stage]) {
        if (o.kind == -1)
            continue;
        const QRect target(v.onCanvas(o.x, o.y), QSize(cellPx, cellPx));
        if (!target.intersects(view))
            continue;
        if (o.kind >= 0 && o.kind < kKindSlots && !s.pictures.chip.isNull()) {
            const ObjKind& k = s.kinds.objKinds[o.kind];
            p.drawImage(target, s.pictures.chip, QRect(k.srcX, k.srcY, kCell, kCell));
        } else {
            // A character that names no kind: shown as a plain grey cell.
            p.fillRect(target, QColor(128, 128, 128));
        }
    }
    for (const EditorEnemy& e : s.map.enemies[s.stage]) {
        if (e.kind < 0 || e.kind >= kKindSlots)
            continue;
        const EnemyKind& k = s.kinds.enemyKinds[e.kind];
        const QRect target(v.onCanvas(e.x, e.y), QSize(scaled(k.width), scaled(k.height)));
        if (!target.intersects(view) || s.pictures.enemy.isNull())
            continue;
        p.drawImage(target, s.pictures.enemy, QRect(k.srcX, k.srcY, k.width, k.height));
    }
    const StartPos& sp = s.map.startPos[s.stage];
    if (!s.pictures.chr.isNull())
        p.drawImage(QRect(v.onCanvas(sp.x, sp.y), QSize(cellPx, 2 * cellPx)), s.pictures.chr, QRect(0, 64, kCell, 2 * kCell));

    // The furthest point a failed stage check reached, or where its run is timed tightest: the
    // character's box in red.
    if (s.checkMark) {
        p.setPen(QPen(QColor(255, 40, 40), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(v.onCanvas(s.checkMark->x(), s.checkMark->y()), QSize(cellPx, 2 * cellPx)).adjusted(1, 1, -1, -1));
    }

    // The cell under the mouse, inverted against blue.
    if (view.contains(s.mouse) && !(s.stroke && s.stroke->hidesCursorBox())) {
        const QPoint cell = v.cellUnder(s.mouse);
        const QRect box(v.onCanvas(cell.x(), cell.y()), QSize(cellPx, cellPx));
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(box, QColor(0, 0, 255));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (s.stroke)
        s.stroke->drawPreview(p, v);

    if (s.showGrid) {
        // Lines at every cell edge; the view always begins on a whole cell.
        p.setPen(QColor(80, 80, 80));
        const int firstX = ((v.scrollX % cellPx) + cellPx) % cellPx;
        const int firstY = ((v.scrollY % cellPx) + cellPx) % cellPx;
        for (int at = firstX; at <= view.width(); at += cellPx)
            p.drawLine(at, 0, at, view.height() - 1);
        for (int at = firstY; at <= view.height(); at += cellPx)
            p.drawLine(0, at, view.width() - 1, at);
    }

    if (s.selection) {
        QPen pen(QColor(255, 255, 0));
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(v.cellsOnCanvas(*s.selection).adjusted(0, 0, -1, -1));
    }
}

}  // namespace pipoedit
