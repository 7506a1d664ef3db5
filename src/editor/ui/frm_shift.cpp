#include "ui/frm_shift.h"

#include <QPushButton>

namespace pipoedit {

FrmShift::FrmShift(ShiftFn shift, QWidget* parent) : QWidget(parent, Qt::Tool), shift_(std::move(shift))
{
    setObjectName(QStringLiteral("frmShift"));
    setWindowTitle(QStringLiteral("シフト"));
    setFixedSize(100, 100);
    const QString arrows[4] = {QStringLiteral("↑"), QStringLiteral("←"), QStringLiteral("↓"), QStringLiteral("→")};
    const QPoint places[4] = {QPoint(35, 4), QPoint(4, 35), QPoint(35, 66), QPoint(66, 35)};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(arrows[i], this);
        // One control array: every button carries the array's name and its index.
        b->setObjectName(QStringLiteral("cmdShift"));
        b->setProperty("index", i);
        b->setAccessibleName(QStringLiteral("cmdShift(%1)").arg(i));
        b->setGeometry(places[i].x(), places[i].y(), 30, 30);
        connect(b, &QPushButton::pressed, this, [this, i] { setHeld(i, true); });
        connect(b, &QPushButton::released, this, [this, i] { setHeld(i, false); });
    }
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(150);
    connect(timer_, &QTimer::timeout, this, &FrmShift::tick);
}

void FrmShift::setHeld(int button, bool held)
{
    held_[button] = held;
    // A button pressed while another is held joins the running tick rather than restarting it.
    if (held && !timer_->isActive()) {
        ++hold_;
        timer_->start();
    }
}

void FrmShift::tick()
{
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        if (!held_[i])
            continue;
        shift_(kSteps[i].x(), kSteps[i].y(), hold_);
        any = true;
    }
    if (!any)
        timer_->stop();
}

}  // namespace pipoedit
