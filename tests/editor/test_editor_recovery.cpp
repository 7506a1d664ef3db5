// Work that must survive: the recovery file of unsaved edits, the autosave that keeps it, the
// watch on the open file, and the scratch files a crashed editor leaves behind.
#include "editor_fixture.h"

#include "model/autosave.h"
#include "model/commands/paint_command.h"
#include "model/file_watch.h"
#include "model/recovery_file.h"
#include "model/scratch_files.h"
#include "model/small_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace pipoedit;

class TestEditorRecovery : public QObject {
    Q_OBJECT
private slots:
    void recoveryKeepsTheWholeMap();
    void recoveryRefusesACutFile_data();
    void recoveryRefusesACutFile();
    void leftRecoveriesSkipRunningEditors();
    void autosaveFollowsTheEdits();
    void watchSeesChangesOnDisk_data();
    void watchSeesChangesOnDisk();
    void leftScratchFilesGo();
};

namespace {

// A map with what a stage file cannot hold: content after an empty stage, an enemy in an
// object's cell, texts with blanks, tabs, line ends and percent signs, the spare stage 20.
std::unique_ptr<EditorMap> awkwardMap()
{
    auto map = MakeMap();
    NewMap(*map);
    map->mapHeader.lives = 3;
    map->mapHeader.version = QStringLiteral("VER\t2 %41");
    map->mapHeader.clearMessage = QStringLiteral("よく\nできました");
    map->stages[3].title = QStringLiteral("end");
    map->stages[3].gravity = 9;
    map->stages[3].music = QString();
    map->stages[20].bgLower = QStringLiteral("x y.bmp");
    map->objs[3][5] = {64, 96, 2};
    map->objs[3][1000] = {-32, 2880, 25};
    map->enemies[3][0] = {64, 80, 1};
    map->enemies[3][70] = {32, 32, 0};
    map->startPos[3] = {96, -32};
    map->objs[20][0] = {0, 0, 0};
    return map;
}

bool sameMap(const EditorMap& a, const EditorMap& b)
{
    auto same = [](const EditorObj& x, const EditorObj& y) { return x.x == y.x && x.y == y.y && x.kind == y.kind; };
    if (a.mapHeader.lives != b.mapHeader.lives || a.mapHeader.version != b.mapHeader.version || a.mapHeader.clearMessage != b.mapHeader.clearMessage)
        return false;
    for (int s = 0; s < kStageSlots; ++s) {
        const EditorStage& x = a.stages[s];
        const EditorStage& y = b.stages[s];
        if (x.gravity != y.gravity || x.title != y.title || x.music != y.music || x.bgUpper != y.bgUpper || x.bgLower != y.bgLower)
            return false;
        if (a.startPos[s].x != b.startPos[s].x || a.startPos[s].y != b.startPos[s].y)
            return false;
        for (int i = 0; i < kObjSlots; ++i)
            if (!same(a.objs[s][i], b.objs[s][i]))
                return false;
        for (int i = 0; i < kEnemySlots; ++i)
            if (!same(a.enemies[s][i], b.enemies[s][i]))
                return false;
    }
    return true;
}

// One painted cell as a stroke of the paint tool makes it.
void paint(MapDocument& doc, int stage, int x, int y)
{
    const StageContent before = TakeContent(doc.map(), stage);
    PlaceMapObj(doc.map(), stage, x, y, 1);
    doc.push(new PaintCommand(doc, stage, before, QStringLiteral("paint")));
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }

}  // namespace

void TestEditorRecovery::recoveryKeepsTheWholeMap()
{
    auto map = awkwardMap();
    const RecoveryInfo info{QStringLiteral("/games/pipola/stg/my stage%.dat"), QStringLiteral("my stage%.dat"), 4242, 3,
                            QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58), Qt::UTC)};
    auto back = MakeMap();
    RecoveryInfo got;
    QVERIFY(ParseRecovery(RecoveryBytes(*map, info), *back, got));
    QVERIFY(sameMap(*map, *back));
    QCOMPARE(got.filePath, info.filePath);
    QCOMPARE(got.fileName, info.fileName);
    QCOMPARE(got.pid, info.pid);
    QCOMPARE(got.stage, 3);
    QCOMPARE(got.written, info.written);
}

void TestEditorRecovery::recoveryRefusesACutFile_data()
{
    QTest::addColumn<QByteArray>("text");
    auto map = awkwardMap();
    const QByteArray whole = RecoveryBytes(*map, {QString(), QStringLiteral("無題"), 1, 0, QDateTime::currentDateTimeUtc()});
    QTest::newRow("cut before its end line") << whole.left(whole.size() - 4);
    QTest::newRow("cut in the middle") << whole.left(whole.size() / 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a stage file") << QByteArray("PIPOLA-STAGE-VER_1.00\r\n10\r\nend\r\nx\r\n");
    QTest::newRow("a slot past the table") << QByteArray(whole).replace("o\t1000\t", "o\t1001\t");
    QTest::newRow("a kind past Z") << QByteArray(whole).replace("\t2880\t25\n", "\t2880\t27\n");
    QTest::newRow("a stage past the spare one") << QByteArray(whole).replace("stage-data\t20\t", "stage-data\t21\t");
}

// A half-written or foreign file is not offered: it would bring back a part of the map.
void TestEditorRecovery::recoveryRefusesACutFile()
{
    QFETCH(QByteArray, text);
    auto map = MakeMap();
    NewMap(*map);
    map->mapHeader.lives = 17;
    RecoveryInfo info;
    QVERIFY(!ParseRecovery(text, *map, info));
    QCOMPARE(map->mapHeader.lives, 17);
}

void TestEditorRecovery::leftRecoveriesSkipRunningEditors()
{
    QTemporaryDir dir;
    auto map = MakeMap();
    NewMap(*map);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 dead = DeadProcessId();
    QVERIFY(WriteRecovery(dir.filePath(QStringLiteral("recovery-old.txt")), *map, {QStringLiteral("/a.dat"), QStringLiteral("a.dat"), dead, 0, now.addSecs(-60)}));
    QVERIFY(WriteRecovery(dir.filePath(QStringLiteral("recovery-new.txt")), *map, {QStringLiteral("/b.dat"), QStringLiteral("b.dat"), dead, 0, now}));
    // This editor runs: its own file is not left behind.
    QVERIFY(WriteRecovery(dir.filePath(QStringLiteral("recovery-mine.txt")), *map, {QStringLiteral("/c.dat"), QStringLiteral("c.dat"), getpid(), 0, now}));
    // Process 1 runs, but it is not an editor: its number was taken again after a crash.
    QVERIFY(WriteRecovery(dir.filePath(QStringLiteral("recovery-reused.txt")), *map, {QStringLiteral("/d.dat"), QStringLiteral("d.dat"), 1, 0, now.addSecs(-120)}));
    // A running pipoedit other than this program (a copy of sleep under the editor's name).
    const QString editor = dir.filePath(QStringLiteral("pipoedit"));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), editor));
    QVERIFY(QFile::setPermissions(editor, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QProcess other;
    other.start(editor, {QStringLiteral("30")});
    QVERIFY(other.waitForStarted());
    QVERIFY(WriteRecovery(dir.filePath(QStringLiteral("recovery-other.txt")), *map, {QStringLiteral("/e.dat"), QStringLiteral("e.dat"), other.processId(), 0, now}));
    QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("recovery-broken.txt")), "PIPOEDIT-RECOVERY 1\nfile\t\n"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("recovery-zero.txt"))));

    QStringList names;
    for (const LeftRecovery& left : LeftRecoveries(dir.path()))
        names << left.info.fileName;
    QCOMPARE(names, (QStringList{QStringLiteral("b.dat"), QStringLiteral("a.dat"), QStringLiteral("d.dat")}));
    QVERIFY(!EditorRuns(dead));
    QVERIFY(EditorRuns(getpid()));
    QVERIFY(EditorRuns(other.processId()));
    other.kill();
    other.waitForFinished();
    QVERIFY(!EditorRuns(0));
}

void TestEditorRecovery::autosaveFollowsTheEdits()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("state/pipola"));  // made on the first write
    MapDocument doc;
    NewMap(doc.map());
    Autosave autosave(doc, folder);
    autosave.setFile(QStringLiteral("/g/stg/a.dat"), QStringLiteral("a.dat"));
    const QString first = autosave.path();
    QVERIFY(first.startsWith(folder + QStringLiteral("/recovery-")));

    // Nothing unsaved: nothing written.
    QVERIFY(autosave.writeNow());
    QVERIFY(!QFile::exists(first));

    paint(doc, 2, 64, 32);
    autosave.setStage(2);
    QVERIFY(autosave.writeNow());
    QVERIFY(QFile::exists(first));
    auto back = MakeMap();
    RecoveryInfo info;
    QVERIFY(ParseRecovery(ReadSmallFile(first, kStageFileLimit).bytes, *back, info));
    QCOMPARE(FindMapObj(*back, 2, 64, 32), 0);
    QCOMPARE(info.stage, 2);
    QCOMPARE(info.pid, qint64(getpid()));
    QCOMPARE(info.filePath, QStringLiteral("/g/stg/a.dat"));

    // The minute's tick writes the edits that came since.
    auto* minute = autosave.findChild<QTimer*>();
    QVERIFY(minute && minute->isActive());
    QCOMPARE(minute->interval(), 60 * 1000);
    paint(doc, 2, 96, 32);
    QVERIFY(QMetaObject::invokeMethod(minute, "timeout"));
    QVERIFY(ParseRecovery(ReadSmallFile(first, kStageFileLimit).bytes, *back, info));
    QCOMPARE(FindMapObj(*back, 2, 96, 32), 1);
    doc.undoStack()->undo();

    // Undone back to the file as read: the recovery file goes.
    doc.undoStack()->undo();
    QVERIFY(autosave.writeNow());
    QVERIFY(!QFile::exists(first));

    // Another file: the first one's recovery file goes, the new one has its own.
    doc.undoStack()->redo();
    QVERIFY(autosave.writeNow());
    autosave.setFile(QStringLiteral("/g/stg/b.dat"), QStringLiteral("b.dat"));
    QVERIFY(!QFile::exists(first));
    QVERIFY(autosave.path() != first);
    QVERIFY(autosave.writeNow());
    QVERIFY(QFile::exists(autosave.path()));

    // Saved: the next autosave removes it; an untitled map's file names this editor.
    doc.markSaved();
    QVERIFY(autosave.writeNow());
    QCOMPARE(filesIn(folder), QStringList());
    autosave.setFile(QString(), QStringLiteral("無題"));
    QVERIFY(autosave.path().endsWith(QStringLiteral("recovery-untitled-%1.txt").arg(getpid())));

    // A folder that cannot be made: the failure is told once, the edits stay unsaved.
    QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("blocked")), "a file, not a folder"));
    Autosave blocked(doc, dir.filePath(QStringLiteral("blocked/pipola")));
    QSignalSpy failed(&blocked, &Autosave::writeFailed);
    paint(doc, 0, 0, 0);
    QVERIFY(!blocked.writeNow());
    paint(doc, 0, 32, 0);
    QVERIFY(!blocked.writeNow());
    QCOMPARE(failed.count(), 1);
}

void TestEditorRecovery::watchSeesChangesOnDisk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("reports");  // -1: one, for a file that is gone
    QTest::newRow("written in place") << "in place" << 1;
    QTest::newRow("replaced by a rename") << "rename" << 1;
    QTest::newRow("removed") << "remove" << -1;
    QTest::newRow("touched, same contents") << "touch" << 0;
    QTest::newRow("the editor's own save") << "own save" << 0;
    QTest::newRow("written over with the same contents") << "same" << 0;
}

void TestEditorRecovery::watchSeesChangesOnDisk()
{
    QFETCH(QString, how);
    QFETCH(int, reports);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("def.dat"));
    QVERIFY(WriteTestFile(path, "first"));
    FileWatch watch;
    watch.watch(path, "first");
    QSignalSpy changed(&watch, &FileWatch::changed);
    QVERIFY(!watch.changedOnDisk());

    if (how == QLatin1String("in place")) {
        QVERIFY(WriteTestFile(path, "second"));
    } else if (how == QLatin1String("rename")) {
        QVERIFY(WriteTestFile(path + QStringLiteral(".new"), "second"));
        QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (how == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path));
    } else if (how == QLatin1String("touch")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    } else if (how == QLatin1String("own save")) {
        QVERIFY(WriteTestFile(path, "saved"));
        watch.accept("saved");
    } else if (how == QLatin1String("same")) {
        QVERIFY(WriteTestFile(path, "first"));
    }
    if (reports != 0) {
        QVERIFY(changed.wait(3000));
        // Another file in the folder makes the watch look again: the same change is not
        // reported twice.
        QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("other.txt")), "x"));
        QTest::qWait(400);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), reports < 0);
        QVERIFY(watch.changedOnDisk());
    } else {
        QTest::qWait(400);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!watch.changedOnDisk());
    }

    // Taken in (reloaded, or kept and saved over): the watch goes on after a rename too.
    watch.accept(how == QLatin1String("remove") ? QByteArray("third") : ReadSmallFile(path, 100).bytes);
    QVERIFY(WriteTestFile(path + QStringLiteral(".new"), "third"));
    QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()) == 0);
    if (how == QLatin1String("remove")) {
        QTest::qWait(400);
        QVERIFY(!watch.changedOnDisk());
    } else {
        changed.clear();
        QVERIFY(changed.wait(3000));
        QCOMPARE(changed.at(0).at(0).toBool(), false);
    }
}

void TestEditorRecovery::leftScratchFilesGo()
{
    QTemporaryDir dir;
    const QString stg = dir.filePath(QStringLiteral("stg"));
    const QString temp = dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(stg));
    QVERIFY(QDir().mkpath(temp));
    const qint64 dead = DeadProcessId();
    const qint64 me = getpid();
    const QString deadName = QStringLiteral("pipoedit-%1-aB3xYz.dat").arg(dead);
    QVERIFY(WriteTestFile(stg + QLatin1Char('/') + deadName, "scratch"));
    QVERIFY(WriteTestFile(stg + QStringLiteral("/pipoedit-%1-aB3xYz.dat").arg(me), "mine, in use"));
    QVERIFY(WriteTestFile(stg + QStringLiteral("/pipoedit-aB3xYz.dat"), "no owner named"));
    QVERIFY(WriteTestFile(stg + QStringLiteral("/pipoedit-%1-notes.dat.txt").arg(dead), "not a scratch name"));
    QVERIFY(WriteTestFile(stg + QStringLiteral("/def.dat"), "a stage"));
    QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("victim.dat")), "precious"));
    // A running process of another name (a test program of the editor, say) keeps its own.
    QProcess running;
    running.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    QVERIFY(running.waitForStarted());
    const QString runningName = QStringLiteral("pipoedit-%1-Run000.dat").arg(running.processId());
    QVERIFY(WriteTestFile(stg + QLatin1Char('/') + runningName, "in use"));
    const QString linkName = QStringLiteral("pipoedit-%1-LiNk00.dat").arg(dead);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("victim.dat")), stg + QLatin1Char('/') + linkName));
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/pipoedit-check-%1-Qw12er/shots").arg(dead)));
    QVERIFY(WriteTestFile(temp + QStringLiteral("/pipoedit-check-%1-Qw12er/shots/shot-0001.bmp").arg(dead), "bmp"));
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/pipoedit-check-%1-Qw12er").arg(me)));

    const QStringList removed = RemoveLeftScratchFiles({stg}, temp);
    QCOMPARE(removed.size(), 3);
    running.kill();
    running.waitForFinished();
    QStringList kept{QStringLiteral("def.dat"), runningName, QStringLiteral("pipoedit-%1-aB3xYz.dat").arg(me),
                     QStringLiteral("pipoedit-%1-notes.dat.txt").arg(dead), QStringLiteral("pipoedit-aB3xYz.dat")};
    kept.sort();
    QCOMPARE(filesIn(stg), kept);
    QCOMPARE(ReadSmallFile(dir.filePath(QStringLiteral("victim.dat")), 100).bytes, QByteArray("precious"));
    QCOMPARE(QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("pipoedit-check-%1-Qw12er").arg(me)});
    QVERIFY(ScratchStagePattern().startsWith(QStringLiteral("pipoedit-%1-").arg(me)));
}

QTEST_GUILESS_MAIN(TestEditorRecovery)
#include "test_editor_recovery.moc"
