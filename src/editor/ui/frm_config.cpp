#include "ui/frm_config.h"

#include "ui/window_place.h"

#include <QCheckBox>
#include <QPushButton>

namespace pipoedit {

FrmConfig::FrmConfig(bool& showGrid, QWidget* parent) : QDialog(parent), showGrid_(showGrid)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("表示設定"));
    setFixedSize(200, 80);
    CentreOnScreen(this);
    chkGrid_ = new QCheckBox(QStringLiteral("グリッドの表示"), this);
    chkGrid_->setObjectName(QStringLiteral("chkGrid"));
    chkGrid_->setGeometry(12, 12, 176, 20);
    chkGrid_->setChecked(showGrid_);
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setGeometry(108, 44, 80, 24);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &FrmConfig::ok);
}

void FrmConfig::ok()
{
    showGrid_ = chkGrid_->isChecked();
    accept();
}

}  // namespace pipoedit
