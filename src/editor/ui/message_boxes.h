#pragma once
// The editor's message boxes and input box: errors under "エラー", Yes/No questions under
// "確認？", file-name prompts titled with the editor's own name.

#include <QString>
#include <QStringList>

class QCompleter;
class QObject;
class QWidget;

namespace pipoedit {

QString AppTitle();

// Completes typed file names from `names`, in any case.
QCompleter* MakeNameCompleter(const QStringList& names, QObject* parent);

void ShowError(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& text);
// The typed answer, or an empty text when the box was cancelled. `completions` are offered
// while typing; any other text is accepted too.
QString AskText(QWidget* parent, const QString& prompt, const QStringList& completions = {});

}  // namespace pipoedit
