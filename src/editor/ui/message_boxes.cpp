#include "ui/message_boxes.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QInputDialog>
#include <QKeyEvent>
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

namespace {

// Return in the completer's list takes the text in the box (the typed name, or the entry the
// arrow keys moved to) and closes the box at once; otherwise the list would swallow the first
// Return and the box would need a second one.
class ReturnAccepts : public QObject {
public:
    ReturnAccepts(QInputDialog* dialog, QLineEdit* edit) : QObject(dialog), dialog_(dialog), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* popup = qobject_cast<QWidget*>(watched))
                    popup->hide();
                dialog_->setTextValue(edit_->text());
                dialog_->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QInputDialog* dialog_;
    QLineEdit* edit_;
};

}  // namespace

QString AskText(QWidget* parent, const QString& prompt, const QStringList& completions)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(AppTitle());
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (!completions.isEmpty()) {
        if (auto* edit = dialog.findChild<QLineEdit*>()) {
            QCompleter* completer = MakeNameCompleter(completions, edit);
            edit->setCompleter(completer);
            completer->popup()->installEventFilter(new ReturnAccepts(&dialog, edit));
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

}  // namespace pipoedit
