#pragma once
// The about box.

#include <QDialog>

namespace pipoedit {

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
};

}  // namespace pipoedit
