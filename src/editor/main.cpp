// pipoedit: the stage editor. It works from its own folder, one level below the game's, so that
// the game's data lies at "..\" whatever folder it was started from.

#include "ui/frm_main.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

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
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pipoedit"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PIPOLA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stage editor for pipola."));
    parser.addHelpOption();
    parser.addVersionOption();
    // A wrong option is told in one line with the usage after it, as the game does.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "pipoedit: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    // Qt's own texts (the stock buttons and the text fields' menus) in the user's language;
    // where Qt has no translation for it, in Japanese like the rest of the editor.
    QTranslator qtTexts;
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), translations) || qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"), translations))
        app.installTranslator(&qtTexts);
    pipoedit::FrmMain frmMain(editorFolder());
    frmMain.show();
    QTimer::singleShot(0, &frmMain, [&frmMain] { frmMain.reportMissingFiles(); });
    return app.exec();
}
