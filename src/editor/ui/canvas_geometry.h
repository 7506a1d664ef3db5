#pragma once
// Where the map lies on the canvas: the scroll position (canvas pixels, 0 or negative) and the
// size of one cell on the canvas. Map points and cells convert through it both ways.

#include "model/editor_map.h"

#include <QPoint>
#include <QRect>

namespace pipoedit {

struct CanvasGeometry {
    int cellPx = kCell;  // canvas pixels per cell: 32 at scale 1
    int scrollX = 0;
    int scrollY = 0;

    // The canvas position of a map point.
    QPoint onCanvas(int mapX, int mapY) const { return {mapX * cellPx / kCell + scrollX, mapY * cellPx / kCell + scrollY}; }
    // The top-left corner (map pixels) of the cell under a canvas position.
    QPoint cellUnder(QPoint pos) const
    {
        return {CellFloor(FloorDiv((pos.x() - scrollX) * kCell, cellPx)), CellFloor(FloorDiv((pos.y() - scrollY) * kCell, cellPx))};
    }
    // The cell (in cell units) under a canvas position.
    QPoint cellIndexUnder(QPoint pos) const { return cellUnder(pos) / kCell; }
    // A rectangle of cells (cell units) on the canvas.
    QRect cellsOnCanvas(QRect cells) const
    {
        return {onCanvas(cells.left() * kCell, cells.top() * kCell), QSize(cells.width() * cellPx, cells.height() * cellPx)};
    }
};

}  // namespace pipoedit
