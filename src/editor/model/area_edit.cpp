#include "model/area_edit.h"

#include <algorithm>
#include <cstdlib>

namespace pipoedit {

QList<QPoint> CellsOnLine(QPoint from, QPoint to)
{
    // Bresenham's line over whole cells.
    QList<QPoint> cells;
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        cells.append({x, y});
        if (x == to.x() && y == to.y())
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return cells;
}

QRect CellSpan(QPoint a, QPoint b)
{
    // Not QRect::normalized(), which for corners given right to left or bottom to top gives a
    // rectangle one cell short at both ends.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

int EnemyRow(const EditorEnemy& e, const KindTables& kinds)
{
    return FloorDiv(e.y + kinds.enemyHeight(e.kind) - kCell, kCell);
}

static bool standsIn(const EditorEnemy& e, const KindTables& kinds, QRect cells)
{
    return cells.contains(FloorDiv(e.x, kCell), EnemyRow(e, kinds));
}

int FillArea(EditorMap& map, const KindTables& kinds, int stage, QRect cells, const FillWith& with)
{
    if (with.what == FillWith::Erase) {
        EraseArea(map, kinds, stage, cells);
        return 0;
    }
    int missed = 0;
    for (int r = cells.top(); r <= cells.bottom(); ++r) {
        for (int c = cells.left(); c <= cells.right(); ++c) {
            const bool placed = with.what == FillWith::MapObject
                                    ? PlaceMapObj(map, stage, kCell * c, kCell * r, with.kind)
                                    : PlaceEnemy(map, stage, kCell * c, kCell * r, with.kind, with.height);
            if (!placed)
                ++missed;
        }
    }
    return missed;
}

void EraseArea(EditorMap& map, const KindTables& kinds, int stage, QRect cells)
{
    for (EditorObj& o : map.objs[stage])
        if (o.kind != -1 && cells.contains(FloorDiv(o.x, kCell), FloorDiv(o.y, kCell)))
            o = EditorObj{};
    for (EditorEnemy& e : map.enemies[stage])
        if (e.kind != -1 && standsIn(e, kinds, cells))
            e = EditorEnemy{};
}

Clip CopyArea(const EditorMap& map, const KindTables& kinds, int stage, QRect cells)
{
    Clip clip;
    clip.cells = cells.size();
    const int left = kCell * cells.left();
    const int top = kCell * cells.top();
    for (const EditorObj& o : map.objs[stage])
        if (o.kind != -1 && cells.contains(FloorDiv(o.x, kCell), FloorDiv(o.y, kCell)))
            clip.objs.append({o.x - left, o.y - top, o.kind});
    for (const EditorEnemy& e : map.enemies[stage])
        if (e.kind != -1 && standsIn(e, kinds, cells))
            clip.enemies.append({e.x - left, e.y - top, e.kind});
    return clip;
}

int PasteClip(EditorMap& map, int stage, const Clip& clip, QPoint cellPos)
{
    int missed = 0;
    for (const Clip::Item& i : clip.objs)
        if (!PlaceMapObj(map, stage, cellPos.x() + i.dx, cellPos.y() + i.dy, i.kind))
            ++missed;
    for (const Clip::Item& i : clip.enemies) {
        const int x = cellPos.x() + i.dx;
        const int y = cellPos.y() + i.dy;
        auto& table = map.enemies[stage];
        bool done = false;
        for (EditorEnemy& e : table) {
            if (e.kind != -1 && e.x == x && e.y == y) {
                e.kind = i.kind;
                done = true;
                break;
            }
        }
        for (int s = 0; !done && s < kEnemySlots; ++s) {
            if (table[s].kind == -1) {
                table[s] = {x, y, i.kind};
                done = true;
            }
        }
        if (!done)
            ++missed;
    }
    return missed;
}

}  // namespace pipoedit
