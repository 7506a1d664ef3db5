#pragma once
// Draws the map canvas from the map: the stage's objects, enemies and start marker, the stage
// check's mark, the cursor box, the stroke's preview, the grid and the selection.

#include "model/kind_tables.h"
#include "ui/canvas_geometry.h"

#include <QImage>

#include <optional>

namespace pipoedit {

class Tool;

// The game's pictures the canvas copies from.
struct CanvasPictures {
    QImage chip;
    QImage enemy;
    QImage chr;
};

struct CanvasScene {
    const EditorMap& map;
    const KindTables& kinds;
    int stage;
    const CanvasPictures& pictures;
    CanvasGeometry view;
    // The mouse position on the canvas, or a point outside it.
    QPoint mouse;
    // The stroke under way, if any.
    const Tool* stroke = nullptr;
    bool showGrid = false;
    std::optional<QRect> selection;
    std::optional<QPoint> checkMark;
};

void DrawCanvas(QImage& canvas, const CanvasScene& scene);

}  // namespace pipoedit
