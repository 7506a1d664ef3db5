#pragma once
// A found run shown as an animation of the headless game's screen shots, over and over.

#include <QDialog>
#include <QStringList>
#include <QTimer>

class QLabel;

namespace pipoedit {

class FrmReplay : public QDialog {
    Q_OBJECT
public:
    FrmReplay(const QStringList& shots, QWidget* parent = nullptr);
    int frame() const { return frame_; }

private:
    void next();

    QStringList shots_;
    QLabel* picture_ = nullptr;
    QTimer timer_;
    int frame_ = -1;
};

}  // namespace pipoedit
