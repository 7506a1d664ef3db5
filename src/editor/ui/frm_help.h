#pragma once
// The help window: the page installed beside the program (tools, gestures, keys), read from
// disk without a network. It stays open beside the main window.

#include <QDialog>

class QTextBrowser;

namespace pipoedit {

class FrmHelp : public QDialog {
    Q_OBJECT
public:
    FrmHelp(const QString& page, QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The help page of an editor whose own folder is `editorDir`.
QString HelpPagePath(const QString& editorDir);

}  // namespace pipoedit
