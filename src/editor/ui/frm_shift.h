#pragma once
// The shift tool: while an arrow is held, the whole stage moves one cell against it every 150 ms.
// It stays open beside the main window.

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;

namespace pipoedit {

class FrmShift : public QWidget {
    Q_OBJECT
public:
    // `shift` moves the stage being edited by (dx, dy) cells; `hold` numbers the press it
    // belongs to, so that the ticks of one press can be undone as one step.
    using ShiftFn = std::function<void(int dx, int dy, int hold)>;
    explicit FrmShift(ShiftFn shift, QWidget* parent = nullptr);

    // Cell steps of each button, in button order "↑", "←", "↓", "→".
    static constexpr std::array<QPoint, 4> kSteps{QPoint(0, 1), QPoint(1, 0), QPoint(0, -1), QPoint(-1, 0)};

    void setHeld(int button, bool held);
    void tick();
    QTimer* timer() { return timer_; }

private:
    ShiftFn shift_;
    std::array<bool, 4> held_{};
    int hold_ = 0;
    QTimer* timer_ = nullptr;
};

}  // namespace pipoedit
