#pragma once
// The map canvas: a picture the size of the widget that the main window draws into, reporting
// the mouse, the wheel and the keys to the main window.

#include <QImage>
#include <QWidget>

#include <functional>

namespace pipoedit {

class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(QWidget* parent = nullptr);

    QImage& picture() { return picture_; }

    // The button that went down or up (NoButton for a move), the buttons held after the event,
    // the keyboard modifiers and the position.
    std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> onPress;
    std::function<void(Qt::MouseButtons, QPoint)> onMove;
    std::function<void(Qt::MouseButton, QPoint)> onRelease;
    std::function<void()> onLeave;
    // Return true when the event was used.
    std::function<bool(QWheelEvent*)> onWheel;
    std::function<bool(QKeyEvent*)> onKey;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage picture_;
};

}  // namespace pipoedit
