#pragma once
// Edits over more than one cell: the cells a drag passed over, filling and erasing a rectangle,
// and copying a rectangle's objects and enemies to paste them elsewhere.

#include "model/editor_map.h"
#include "model/kind_tables.h"

#include <QList>
#include <QPoint>
#include <QRect>

namespace pipoedit {

// Every cell (in cell units) on the straight line from `from` to `to`, both ends included, each
// one step from the last, so a fast drag between two mouse events leaves no gap.
QList<QPoint> CellsOnLine(QPoint from, QPoint to);

// The rectangle of cells (in cell units, both corners included) spanned by two cells.
QRect CellSpan(QPoint a, QPoint b);

// The cell row an enemy stands in, as the stage file stores it.
int EnemyRow(const EditorEnemy& e, const KindTables& kinds);

// What a fill puts into each cell.
struct FillWith {
    enum What { MapObject,
                Enemy,
                Erase } what = MapObject;
    int kind = 0;  // letter index of the object or enemy
    int height = 32;  // the enemy kind's height
};

// Fills the cells of `cells` row by row, as clicks on each cell would, until the stage's slots
// run out. Erasing removes every object and every enemy standing in the rectangle. Gives the
// number of cells that found no free slot.
int FillArea(EditorMap& map, const KindTables& kinds, int stage, QRect cells, const FillWith& with);

// Removes every map object and every enemy standing in the cells.
void EraseArea(EditorMap& map, const KindTables& kinds, int stage, QRect cells);

// Objects and enemies lifted from a rectangle, at offsets in map pixels from its top-left cell.
struct Clip {
    struct Item {
        int dx;
        int dy;
        int kind;
    };
    QSize cells;
    QList<Item> objs;
    QList<Item> enemies;
    bool isEmpty() const { return objs.isEmpty() && enemies.isEmpty(); }
};

Clip CopyArea(const EditorMap& map, const KindTables& kinds, int stage, QRect cells);

// Puts the clip with its top-left cell at `cellPos` (map pixels of a cell's corner). Objects
// replace the object of their cell; an enemy is added unless one stands at its very place.
// Gives the number of objects and enemies that found no free slot.
int PasteClip(EditorMap& map, int stage, const Clip& clip, QPoint cellPos);

}  // namespace pipoedit
