// pipoedit: the stage editor. It works from its own folder, one level below the game's, so that
// the game's data lies at "..\" whatever folder it was started from.

#include "ui/frm_main.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    pipoedit::FrmMain frmMain(QCoreApplication::applicationDirPath());
    frmMain.show();
    QTimer::singleShot(0, &frmMain, [&frmMain] { frmMain.reportMissingFiles(); });
    return app.exec();
}
