#pragma once
// The shift tool: while an arrow is held, the whole stage moves one cell against it every 150 ms.
// It stays open beside the main window.

#include "model/editor_map.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;

namespace pipoedit {

class FrmShift : public QWidget {
    Q_OBJECT
public:
    // `curStage` gives the stage being edited at each tick; `changed` is called after a shift.
    FrmShift(EditorMap& map, std::function<int()> curStage, std::function<void()> changed, QWidget* parent = nullptr);

    // Cell steps of each button, in button order "↑", "←", "↓", "→".
    static constexpr std::array<QPoint, 4> kSteps{QPoint(0, 1), QPoint(1, 0), QPoint(0, -1), QPoint(-1, 0)};

    void setHeld(int button, bool held);
    void tick();
    QTimer* timer() { return timer_; }

private:
    EditorMap& map_;
    std::function<int()> curStage_;
    std::function<void()> changed_;
    std::array<bool, 4> held_{};
    QTimer* timer_ = nullptr;
};

} // namespace pipoedit
