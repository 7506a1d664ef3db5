#pragma once
// The editor's message boxes and input box: errors under "エラー", Yes/No questions under
// "確認？", file-name prompts titled with the editor's own name.

#include <QString>

class QWidget;

namespace pipoedit {

QString AppTitle();

void ShowError(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& text);
// The typed answer, or an empty text when the box was cancelled.
QString AskText(QWidget* parent, const QString& prompt);

} // namespace pipoedit
