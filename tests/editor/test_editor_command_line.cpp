// pipoedit's command line: read before Qt starts, so that --help, --version and a mistake work
// with no display and no platform plugin.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <string>
#include <vector>

#include "command_line/command_line.h"

class TestEditorCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

void TestEditorCommandLine::parses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("firstLine");
    using R = pipoedit::CommandLineResult;
    QTest::newRow("nothing") << QStringList{} << int(R::run) << QString();
    QTest::newRow("help") << QStringList{"--help"} << int(R::exit_success) << "Usage: pipoedit [OPTION]...";
    QTest::newRow("h") << QStringList{"-h"} << int(R::exit_success) << "Usage: pipoedit [OPTION]...";
    QTest::newRow("version") << QStringList{"--version"} << int(R::exit_success) << "pipoedit 9.8.7";
    QTest::newRow("v") << QStringList{"-v"} << int(R::exit_success) << "pipoedit 9.8.7";
    QTest::newRow("qt platform") << QStringList{"-platform", "offscreen"} << int(R::run) << QString();
    QTest::newRow("qt style joined") << QStringList{"--style=fusion", "-reverse"} << int(R::run) << QString();
    QTest::newRow("qt value then help") << QStringList{"-style", "fusion", "--help"} << int(R::exit_success)
                                        << "Usage: pipoedit [OPTION]...";
    QTest::newRow("unknown") << QStringList{"--bogus"} << int(R::exit_usage) << "pipoedit: unknown option '--bogus'";
    QTest::newRow("qt value missing") << QStringList{"-platform"} << int(R::exit_usage)
                                      << "pipoedit: option '-platform' needs a value";
    QTest::newRow("qt switch with a value") << QStringList{"-reverse=1"} << int(R::exit_usage)
                                            << "pipoedit: unknown option '-r'";
    QTest::newRow("stray word") << QStringList{"map.dat"} << int(R::exit_usage)
                                << "pipoedit: unexpected argument 'map.dat'";
    QTest::newRow("help after the end") << QStringList{"--", "--help"} << int(R::exit_usage)
                                        << "pipoedit: unexpected argument '--help'";
    QTest::newRow("version with a value") << QStringList{"--version=2"} << int(R::exit_usage)
                                          << "pipoedit: option '--version' takes no value";
}

void TestEditorCommandLine::parses()
{
    QFETCH(QStringList, args);
    QFETCH(int, result);
    QFETCH(QString, firstLine);
    std::vector<std::string> words{"pipoedit"};
    for (const QString& a : args) words.push_back(a.toStdString());
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::string out;
    std::string err;
    const auto got = pipoedit::parse_command_line(static_cast<int>(argv.size()), argv.data(), "9.8.7", out, err);
    QCOMPARE(int(got), result);
    const std::string& text = got == pipoedit::CommandLineResult::exit_usage ? err : out;
    QCOMPARE(QString::fromStdString(text.substr(0, text.find('\n'))), firstLine);
    if (got == pipoedit::CommandLineResult::exit_usage) {
        QVERIFY(out.empty());
        QVERIFY(err.find("\nUsage: pipoedit") != std::string::npos);
    }
    if (got == pipoedit::CommandLineResult::exit_success) QVERIFY(err.empty());
}

void TestEditorCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stdoutStart");
    QTest::addColumn<QString>("stderrStart");
    QTest::newRow("help") << "--help" << 0 << "Usage: pipoedit" << QString();
    QTest::newRow("version") << "--version" << 0 << "pipoedit " << QString();
    QTest::newRow("wrong option") << "--bogus" << 2 << QString() << "pipoedit: unknown option '--bogus'";
}

void TestEditorCommandLine::answersWithoutADisplay()
{
    QFETCH(QString, option);
    QFETCH(int, status);
    QFETCH(QString, stdoutStart);
    QFETCH(QString, stderrStart);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform plugin that does not exist: Qt would abort if it were started.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(PIPOLA_GAME_DIR "/editor/pipoedit"), {option});
    QVERIFY2(editor.waitForFinished(30000), "pipoedit did not end");
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), status);
    const QString out = QString::fromUtf8(editor.readAllStandardOutput());
    const QString err = QString::fromUtf8(editor.readAllStandardError());
    QVERIFY2(stdoutStart.isEmpty() ? out.isEmpty() : out.startsWith(stdoutStart), qPrintable(out));
    QVERIFY2(stderrStart.isEmpty() ? err.isEmpty() : err.startsWith(stderrStart), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestEditorCommandLine)
#include "test_editor_command_line.moc"
