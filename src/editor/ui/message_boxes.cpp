#include "ui/message_boxes.h"

#include <QCompleter>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace pipoedit {

QCompleter* MakeNameCompleter(const QStringList& names, QObject* parent)
{
    auto* completer = new QCompleter(names, parent);
    // File names match whatever their case, and anywhere in the name.
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    return completer;
}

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

QString AskText(QWidget* parent, const QString& prompt, const QStringList& completions)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(AppTitle());
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (!completions.isEmpty()) {
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setCompleter(MakeNameCompleter(completions, edit));
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

}  // namespace pipoedit
