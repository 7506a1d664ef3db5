#include "ui/frm_string.h"

#include "ui/window_place.h"

#include <QFontDatabase>
#include <QLabel>

namespace pipoedit {

FrmString::FrmString(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmString"));
    setWindowTitle(QStringLiteral("文字列イメージ"));
    resize(465, 351);
    CentreOnScreen(this);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    label1_->setFont(font);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setText(text);
}

QString FrmString::text() const { return label1_->text(); }

void FrmString::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    label1_->setGeometry(rect());
}

}  // namespace pipoedit
