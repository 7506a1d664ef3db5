// An editor killed with unsaved edits: a real child process runs the main window, makes an
// edit, changes the stage (which writes the recovery file) and is killed with SIGKILL; the next
// editor offers the edits back, and saving them removes the recovery file.
#include "editor_fixture.h"
#include "modal_answers.h"

#include "model/commands/paint_command.h"
#include "model/map_file.h"
#include "ui/frm_main.h"

#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

using namespace pipoedit;

namespace {

const QByteArray kStage("PIPOLA-STAGE-VER_1.00\r\n10\r\nold\r\npp02.mid\r\na.bmp\r\nb.bmp\r\n6\r\nA\r\n@\r\nend\r\nbye\r\n");

// The child: opens mine.dat, edits stage 1 unless told not to, shows stage 4, says "ready"
// and waits to be killed.
int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    FrmMain w(QString::fromLocal8Bit(argv[2]));
    w.show();
    if (!w.openFile(QStringLiteral("mine.dat")))
        return 3;
    if (qstrcmp(argv[3], "edit") == 0) {
        const StageContent before = TakeContent(w.map(), 0);
        PlaceMapObj(w.map(), 0, 96, 64, 1);
        w.document().push(new PaintCommand(w.document(), 0, before, QStringLiteral("paint")));
    }
    w.findChild<QComboBox*>(QStringLiteral("cmbStage"))->setCurrentIndex(3);
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

QStringList recoveryFiles(const QString& state)
{
    return QDir(state + QStringLiteral("/pipola")).entryList({QStringLiteral("recovery-*.txt")}, QDir::Files);
}

}  // namespace

class TestEditorCrash : public QObject {
    Q_OBJECT
private slots:
    void killedEditorsEditsComeBack_data();
    void killedEditorsEditsComeBack();
};

void TestEditorCrash::killedEditorsEditsComeBack_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("unsaved edits") << true;
    QTest::newRow("nothing unsaved") << false;
}

void TestEditorCrash::killedEditorsEditsComeBack()
{
    QFETCH(bool, edited);
    EditorFixture fx;
    fx.writeStage(QStringLiteral("mine.dat"), kStage);
    QTemporaryDir state;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), fx.editorDir(), edited ? QStringLiteral("edit") : QStringLiteral("none")});
    QVERIFY(child.waitForStarted(10000));
    QByteArray said;
    while (!said.contains("ready") && child.waitForReadyRead(20000))
        said += child.readAllStandardOutput();
    QVERIFY2(said.contains("ready"), said.constData());
    QVERIFY(::kill(pid_t(child.processId()), SIGKILL) == 0);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(recoveryFiles(state.path()).size(), edited ? 1 : 0);

    // The next editor, started after the crash.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    FrmMain w(fx.editorDir());
    w.show();
    ModalAnswers answers;
    answers.then(ModalAnswers::button(QMessageBox::Yes));
    QCOMPARE(w.offerRecovery(), edited);
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(answers.seen.size(), edited ? 1 : 0);
    if (!edited)
        return;
    QVERIFY(answers.seen[0].contains(QDir::toNativeSeparators(QDir::cleanPath(fx.stgDir() + QStringLiteral("/mine.dat")))));
    QCOMPARE(w.curFileName(), QStringLiteral("mine.dat"));
    QCOMPARE(w.curStage(), 3);
    QVERIFY(w.isModified());
    QCOMPARE(FindMapObj(w.map(), 0, 96, 64), 1);
    QCOMPARE(FindMapObj(w.map(), 0, 0, 0), 0);
    QCOMPARE(recoveryFiles(state.path()).size(), 1);  // this editor's own now
    // Saved: the file holds the edits and nothing is left to recover.
    QVERIFY(w.cmdSave());
    QCOMPARE(fx.readStage(QStringLiteral("mine.dat")), MapFileBytes(w.map(), w.kinds()));
    QCOMPARE(recoveryFiles(state.path()), QStringList());
}

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    TestEditorCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_editor_crash.moc"
