#include "ui/frm_about.h"

#include "ui/window_place.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace pipoedit {

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ピポラリアマップエディタのバージョン情報"));
    setFixedSize(360, 170);
    CentreOnScreen(this);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setGeometry(12, 12, 32, 32);
    QIcon appIcon = QApplication::windowIcon();
    if (appIcon.isNull())
        appIcon = style()->standardIcon(QStyle::SP_DesktopIcon);
    icon->setPixmap(appIcon.pixmap(32, 32));

    // The product line, the program's name and version as built, its copyright and licence.
    const QString lines[4] = {
        QStringLiteral("PIPOLARIA MAP EDITOR"),
        QStringLiteral("pipoedit %1").arg(QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral(PIPOEDIT_VERSION) : QCoreApplication::applicationVersion()),
        QStringLiteral("Copyright (C) 2026 the pipola developers"),
        QStringLiteral("%1").arg(QStringLiteral(PIPOEDIT_LICENCE)),
    };
    const char* names[4] = {"lblTitle", "lblVersion", "lblCopyright", "lblLicence"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(lines[i], this);
        l->setObjectName(QLatin1String(names[i]));
        l->setGeometry(56, 12 + 22 * i, 296, 20);
    }
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(12, 104, 336, 4);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setGeometry(268, 128, 80, 26);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace pipoedit
