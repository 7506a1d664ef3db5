#pragma once
// The overview strip under the palettes: the whole stage small, with the rectangle the canvas
// shows; a click or a drag on it moves the canvas's view there.

#include "model/kind_tables.h"
#include "ui/canvas_drawing.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace pipoedit {

class StageOverview : public QWidget {
    Q_OBJECT
public:
    explicit StageOverview(QWidget* parent = nullptr);

    // Draws the stage; `view` is the map rectangle (map pixels) the canvas shows.
    void showStage(const EditorMap& map, const KindTables& kinds, const CanvasPictures& pictures, int stage, QRect view);
    const QImage& picture() const { return picture_; }
    // The map rectangle (map pixels) the strip shows: the stage's content and the view, from
    // the map's top-left corner on.
    QRect extent() const { return extent_; }
    // The map point under a position on the strip, and the strip position of a map point.
    QPoint mapPointAt(QPoint pos) const;
    QPoint stripPointOf(QPoint mapPoint) const;

    // A click or drag asks for the view to be centred on a map point.
    std::function<void(QPoint mapPoint)> onMoveTo;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QRect extent_;
    double scale_ = 1.0;  // strip pixels per map pixel
};

}  // namespace pipoedit
