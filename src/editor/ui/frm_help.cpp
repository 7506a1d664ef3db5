#include "ui/frm_help.h"

#include "ui/window_place.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace pipoedit {

QString HelpPagePath(const QString& editorDir) { return editorDir + QStringLiteral("/help/index.html"); }

FrmHelp::FrmHelp(const QString& page, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("ヘルプ"));
    resize(560, 520);
    CentreOnScreen(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    // Links inside the page only; nothing is fetched from a network.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    browser_->setSource(QUrl::fromLocalFile(page));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* closeButton = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
}

}  // namespace pipoedit
