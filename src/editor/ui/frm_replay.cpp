#include "ui/frm_replay.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace pipoedit {

FrmReplay::FrmReplay(const QStringList& shots, QWidget* parent) : QDialog(parent), shots_(shots)
{
    setObjectName(QStringLiteral("frmReplay"));
    setWindowTitle(QStringLiteral("解の再生"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new QLabel(this);
    picture_->setFixedSize(640, 480);
    layout->addWidget(picture_);
    // The shots were taken every 100 ms of game time: shown at the same pace.
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &FrmReplay::next);
    timer_.start();
    next();
}

void FrmReplay::next()
{
    if (shots_.isEmpty())
        return;
    // A second's pause on the last picture before the run starts again.
    frame_ = frame_ + 1 >= shots_.size() + 10 ? 0 : frame_ + 1;
    if (frame_ >= shots_.size())
        return;
    picture_->setPixmap(QPixmap::fromImage(QImage(shots_[frame_])));
}

}  // namespace pipoedit
