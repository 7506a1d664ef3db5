#pragma once
// The map canvas: a 320 x 240 picture that the main window draws into and that reports the mouse.

#include <QImage>
#include <QWidget>

#include <functional>

namespace pipoedit {

class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(QWidget* parent = nullptr);

    QImage& picture() { return picture_; }

    // Button state (possibly none) and position of each press and move.
    std::function<void(Qt::MouseButtons, QPoint)> onMouse;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

} // namespace pipoedit
