// The keeper of the open file's work, on a bare window: a change on disk with and without
// unsaved edits, a save over a changed file, where saves went, and the recovery offered after
// an editor that did not close.
#include "modal_answers.h"

#include "editor_fixture.h"

#include "model/commands/paint_command.h"
#include "model/recovery_file.h"
#include "ui/work_keeper.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace pipoedit;

class TestWorkKeeper : public QObject {
    Q_OBJECT
private slots:
    void changeOnDisk_data();
    void changeOnDisk();
    void savesSayWhereTheyWent();
    void removedFileIsOnlyTold();
    void recoveryIsOffered_data();
    void recoveryIsOffered();
};

namespace {

void paint(MapDocument& doc, int x)
{
    const StageContent before = TakeContent(doc.map(), 0);
    PlaceMapObj(doc.map(), 0, x, 0, 1);
    doc.push(new PaintCommand(doc, 0, before, QStringLiteral("paint")));
}

const QString kApp = QStringLiteral("ピポラリアマップエディタ");

// A window with a document and the keeper, watching def.dat of a folder of its own.
struct Desk {
    QTemporaryDir dir;
    QMainWindow window;
    MapDocument doc;
    int reloads = 0;
    WorkKeeper keeper{&window, doc, dir.filePath(QStringLiteral("state")), [this] {
                          ++reloads;
                          doc.resetHistory();
                          return true;
                      }};
    QString path() const { return dir.filePath(QStringLiteral("stg/def.dat")); }
    Desk()
    {
        QDir(dir.path()).mkpath(QStringLiteral("stg"));
        NewMap(doc.map());
        QVERIFY(WriteTestFile(path(), "as read"));
        keeper.opened(path(), QStringLiteral("def.dat"), "as read");
    }
};

}  // namespace

void TestWorkKeeper::changeOnDisk_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");  // to the reload question; 0 when none is asked
    QTest::addColumn<int>("reloads");
    QTest::addColumn<QString>("status");
    QTest::newRow("no unsaved edits: read again") << false << 0 << 1 << QStringLiteral("読み込み直しました");
    QTest::newRow("unsaved edits, reload chosen") << true << int(QMessageBox::Yes) << 1 << QStringLiteral("読み込み直しました");
    QTest::newRow("unsaved edits kept") << true << int(QMessageBox::No) << 0 << QStringLiteral("編集中の内容を残しました");
}

void TestWorkKeeper::changeOnDisk()
{
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(int, reloads);
    QFETCH(QString, status);
    Desk desk;
    if (unsaved)
        paint(desk.doc, 0);
    ModalAnswers answers;
    if (answer)
        answers.then(ModalAnswers::shotThen(QStringLiteral("changed-on-disk.png"), ModalAnswers::button(QMessageBox::StandardButton(answer))));
    QSignalSpy changed(&desk.keeper.watch(), &FileWatch::changed);
    QVERIFY(WriteTestFile(desk.path(), "changed by another program"));
    QVERIFY(changed.wait(3000));
    QTRY_VERIFY(desk.keeper.lastMessage().contains(status));
    QCOMPARE(desk.reloads, reloads);
    QCOMPARE(answers.seen.size(), answer ? 1 : 0);
    if (answer)
        QVERIFY(answers.seen[0].startsWith(QStringLiteral("確認？|ファイル「%1」が他のプログラムで変更されました。").arg(desk.path())));
    QVERIFY(desk.keeper.lastMessage().contains(desk.path()));

    // Kept edits: a save over the changed file asks first, and "No" stops it.
    if (reloads == 0) {
        answers.seen.clear();
        answers.then(ModalAnswers::button(QMessageBox::No)).then(ModalAnswers::button(QMessageBox::Yes));
        QVERIFY(!desk.keeper.mayWriteOver(desk.path()));
        QVERIFY(desk.keeper.mayWriteOver(desk.path()));
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(answers.seen[0].contains(QStringLiteral("読み込んだ後に別のプログラムで変更されています")));
    }
}

void TestWorkKeeper::savesSayWhereTheyWent()
{
    Desk desk;
    ModalAnswers answers;
    // Unchanged on disk: no question; another file: none either.
    QVERIFY(desk.keeper.mayWriteOver(desk.path()));
    QVERIFY(desk.keeper.mayWriteOver(desk.dir.filePath(QStringLiteral("stg/other.dat"))));
    QVERIFY(WriteTestFile(desk.path(), "saved"));
    desk.keeper.saved(desk.path(), QStringLiteral("def.dat"), "saved", false);
    QCOMPARE(desk.keeper.lastMessage(), QStringLiteral("%1 に保存しました。").arg(desk.path()));
    QCOMPARE(desk.window.windowFilePath(), desk.path());
    QCOMPARE(desk.window.statusBar()->toolTip(), desk.path());
    QCOMPARE(desk.window.findChild<QLabel*>(QStringLiteral("lblFilePath"))->text(), desk.path());
    QCOMPARE(answers.seen, QStringList());

    // Into the user's folder: told once in a box, then only in the status bar.
    const QString mine = desk.dir.filePath(QStringLiteral("user/stg/mine.dat"));
    answers.then(ModalAnswers::shotThen(QStringLiteral("saved-in-user-folder.png"), ModalAnswers::button(QMessageBox::Ok)));
    desk.keeper.saved(mine, QStringLiteral("mine.dat"), "x", true);
    desk.keeper.saved(mine, QStringLiteral("mine.dat"), "y", true);
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY(answers.seen[0].startsWith(kApp + QStringLiteral("|ゲームのフォルダに書き込めないため")));
    QVERIFY(answers.seen[0].contains(mine));
    QCOMPARE(desk.keeper.lastMessage(), QStringLiteral("%1 に保存しました。").arg(mine));
    // The saved file is watched now: its own save is no change.
    QVERIFY(!desk.keeper.watch().changedOnDisk() || !QFile::exists(mine));
}

// A file removed behind the editor: nothing is read or asked; a save makes it again unasked.
void TestWorkKeeper::removedFileIsOnlyTold()
{
    Desk desk;
    paint(desk.doc, 0);
    ModalAnswers answers;
    QSignalSpy changed(&desk.keeper.watch(), &FileWatch::changed);
    QVERIFY(QFile::remove(desk.path()));
    QVERIFY(changed.wait(3000));
    QTRY_VERIFY(desk.keeper.lastMessage().contains(QStringLiteral("削除されました")));
    QCOMPARE(desk.reloads, 0);
    QVERIFY(desk.doc.isModified());
    QVERIFY(desk.keeper.mayWriteOver(desk.path()));
    QCOMPARE(answers.seen, QStringList());
}

void TestWorkKeeper::recoveryIsOffered_data()
{
    QTest::addColumn<bool>("take");
    QTest::newRow("taken") << true;
    QTest::newRow("refused") << false;
}

void TestWorkKeeper::recoveryIsOffered()
{
    QFETCH(bool, take);
    Desk desk;
    const qint64 child = DeadProcessId();
    auto left = MakeMap();
    NewMap(*left);
    PlaceMapObj(*left, 4, 96, 64, 2);
    const QString leftPath = desk.dir.filePath(QStringLiteral("state/recovery-untitled-%1.txt").arg(child));
    QVERIFY(WriteRecovery(leftPath, *left, {QString(), QStringLiteral("無題"), child, 4, QDateTime::currentDateTimeUtc()}));

    ModalAnswers answers;
    answers.then(ModalAnswers::shotThen(QStringLiteral("recovery-question.png"), ModalAnswers::button(take ? QMessageBox::Yes : QMessageBox::No)));
    int adopted = 0;
    const bool taken = desk.keeper.offerRecovery([&](const EditorMap& map, const RecoveryInfo& info) {
        ++adopted;
        QCOMPARE(FindMapObj(map, 4, 96, 64), 0);
        QCOMPARE(info.stage, 4);
        desk.doc.map() = map;
        desk.doc.resetHistory();
        desk.doc.markUnsaved();
        desk.keeper.opened(info.filePath, info.fileName, {});
    });
    QCOMPARE(taken, take);
    QCOMPARE(adopted, take ? 1 : 0);
    QCOMPARE(desk.keeper.lastMessage(), take ? QStringLiteral("「無題」の保存されていない変更を復元しました。") : QString());
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY(answers.seen[0].startsWith(QStringLiteral("確認？|前回、エディタが正常に終了しませんでした。")));
    // Either way the dead editor's file goes; a taken map lives on in this editor's own.
    QVERIFY(!QFile::exists(leftPath));
    QCOMPARE(QFile::exists(desk.keeper.autosave().path()), take);
    QVERIFY(!desk.keeper.offerRecovery([](const EditorMap&, const RecoveryInfo&) {}));
}

QTEST_MAIN(TestWorkKeeper)
#include "test_work_keeper.moc"
