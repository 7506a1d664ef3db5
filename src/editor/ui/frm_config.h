#pragma once
// The display settings: the canvas grid.

#include <QDialog>

class QCheckBox;

namespace pipoedit {

class FrmConfig : public QDialog {
    Q_OBJECT
public:
    FrmConfig(bool& showGrid, QWidget* parent = nullptr);
    void ok();

private:
    bool& showGrid_;
    QCheckBox* chkGrid_;
};

}  // namespace pipoedit
