#include "ui/message_boxes.h"

#include <QInputDialog>
#include <QMessageBox>

namespace pipoedit {

QString AppTitle() { return QStringLiteral("ピポラリアマップエディタ"); }

void ShowError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認？"), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString AskText(QWidget* parent, const QString& prompt)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(AppTitle());
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

} // namespace pipoedit
