// pipoedit: the stage editor. It works from its own folder, one level below the game's, so that
// the game's data lies at "..\" whatever folder it was started from.

#include "command_line/command_line.h"
#include "ui/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <string>

#ifndef PIPOLA_VERSION
#define PIPOLA_VERSION "0"
#endif

namespace {

// Beside the game in a build (the program's folder sits below the game folder); an installed
// editor (bin/ or games/) takes the folder below the installed data instead.
QString editorFolder()
{
    const QString own = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(own + QStringLiteral("/../share/games/pipola/editor"));
    if (!QFileInfo::exists(own + QStringLiteral("/../pal.bmp")) && QFileInfo::exists(installed + QStringLiteral("/../pal.bmp")))
        return installed;
    return own;
}

}  // namespace

int main(int argc, char** argv)
{
    // Read before QApplication exists: --help, --version and a mistake need no display.
    std::string out;
    std::string err;
    switch (pipoedit::parse_command_line(argc, argv, PIPOLA_VERSION, out, err)) {
    case pipoedit::CommandLineResult::exit_success: std::fputs(out.c_str(), stdout); return 0;
    case pipoedit::CommandLineResult::exit_usage: std::fputs(err.c_str(), stderr); return 2;
    case pipoedit::CommandLineResult::run: break;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pipoedit"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PIPOLA_VERSION));
    // The menu entry's desktop id: a desktop shows the window with the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pipola.pipoedit"));

    // Qt's own texts (the stock buttons and the text fields' menus) in the user's language;
    // where Qt has no translation for it, in Japanese like the rest of the editor.
    QTranslator qtTexts;
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), translations) || qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"), translations))
        app.installTranslator(&qtTexts);
    pipoedit::FrmMain frmMain(editorFolder());
    frmMain.show();
    QTimer::singleShot(0, &frmMain, [&frmMain] {
        frmMain.reportMissingFiles();
        // After a crash: the unsaved edits the editor left in its recovery file.
        frmMain.offerRecovery();
    });
    return app.exec();
}
