// The editor's own file handling: what a stage file open refuses (FIFOs, devices, folders,
// huge files), the safe whole-file writer, and the game's stage list that the editor edits.
#include "editor_fixture.h"

#include "model/game_stage_list.h"
#include "model/map_file.h"
#include "model/play_from_here.h"
#include "model/small_file.h"
#include "model/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace pipoedit;

class TestEditorFiles : public QObject {
    Q_OBJECT
private slots:
    void openRefusesHostileFiles_data();
    void openRefusesHostileFiles();
    void writeReplacesAPlantedLink();
    void stageListOfAFile_data();
    void stageListOfAFile();
    void stageListChanges_data();
    void stageListChanges();
    void playFromACellMovesOnlyTheStart_data();
    void playFromACellMovesOnlyTheStart();
};

namespace {

const QByteArray kStage("PIPOLA-STAGE-VER_1.00\r\n4\r\nt\r\npp02.mid\r\na.bmp\r\nb.bmp\r\n6\r\nA\r\n@\r\nend\r\nbye\r\n");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
}

// A file of `size` bytes that is a valid stage file padded with blank map rows' worth of
// spaces at the end (sparse where it can be, so that a large one costs no disk).
void makeSized(const QString& path, qint64 size)
{
    QVERIFY(WriteTestFile(path, kStage));
    QVERIFY(truncate(QFile::encodeName(path).constData(), off_t(size)) == 0);
}

}  // namespace

void TestEditorFiles::openRefusesHostileFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");  // empty: opened
    QTest::newRow("a stage file") << "plain" << QString();
    QTest::newRow("a link to a stage file") << "link" << QString();
    QTest::newRow("exactly the size limit") << "at limit" << QString();
    QTest::newRow("one byte over the limit") << "over limit" << QStringLiteral("ファイルが大きすぎます（4 MB まで）。");
    QTest::newRow("a FIFO with no writer") << "fifo" << QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。");
    QTest::newRow("a link to /dev/zero") << "zero" << QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。");
    QTest::newRow("a folder") << "folder" << QStringLiteral("ファイルではなくフォルダです。");
    QTest::newRow("nothing there") << "missing" << QStringLiteral("ファイルが見つかりません。");
    QTest::newRow("a link to nothing") << "dangling" << QStringLiteral("ファイルが見つかりません。");
    QTest::newRow("a name under a file") << "under a file" << QStringLiteral("ファイルが見つかりません。");
    QTest::newRow("a link to itself")
        << "loop" << QStringLiteral("ファイルを読み込めません（%1）。").arg(QString::fromLocal8Bit(std::strerror(ELOOP)));
}

// A refused file leaves the map as it was and says why; a FIFO would hang the test here if
// the open waited for a writer.
void TestEditorFiles::openRefusesHostileFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x.dat"));
    const QByteArray pathBytes = QFile::encodeName(path);
    if (kind == QLatin1String("plain")) {
        QVERIFY(WriteTestFile(path, kStage));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(WriteTestFile(dir.filePath(QStringLiteral("real.dat")), kStage));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real.dat")), path));
    } else if (kind == QLatin1String("at limit")) {
        makeSized(path, kStageFileLimit);
    } else if (kind == QLatin1String("over limit")) {
        makeSized(path, kStageFileLimit + 1);
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(mkfifo(pathBytes.constData(), 0600) == 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.dat")));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.dat")), path));
    } else if (kind == QLatin1String("under a file")) {
        QVERIFY(WriteTestFile(path, kStage));
        path += QStringLiteral("/inner.dat");
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(symlink("x.dat", pathBytes.constData()) == 0);
    }

    const KindTables kinds;
    auto map = MakeMap();
    map->mapHeader.lives = 17;
    QString reason = QStringLiteral("untouched");
    const bool opened = OpenMap(*map, kinds, path, &reason);
    QCOMPARE(opened, why.isEmpty());
    if (opened) {
        QCOMPARE(map->mapHeader.lives, 4);
        QCOMPARE(map->stages[0].title, QStringLiteral("t"));
        QCOMPARE(reason, QStringLiteral("untouched"));
    } else {
        QCOMPARE(map->mapHeader.lives, 17);
        QCOMPARE(reason, why);
    }
}

// A link planted at the name is replaced by the new file; what it pointed at stays as it was.
void TestEditorFiles::writeReplacesAPlantedLink()
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    const QString path = dir.filePath(QStringLiteral("def.dat"));
    QVERIFY(WriteTestFile(victim, "precious"));
    QVERIFY(QFile::link(victim, path));
    QString error;
    QVERIFY2(SaveWholeFile(path, kStage, &error), qPrintable(error));
    QCOMPARE(readAll(victim), QByteArray("precious"));
    QCOMPARE(readAll(path), kStage);
    QVERIFY(!QFileInfo(path).isSymLink());
    // The new file gets the permissions any new file gets, not the scratch file's private ones.
    const mode_t oldMask = umask(022);
    QVERIFY(SaveWholeFile(path, kStage, &error));
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &info), 0);
    umask(oldMask);
    QCOMPARE(info.st_mode & 0777, 0644u);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // Into a folder that is not there: false with a reason, nothing made.
    QVERIFY(!SaveWholeFile(dir.filePath(QStringLiteral("none/def.dat")), kStage, &error));
    QVERIFY(!error.isEmpty());
}

void TestEditorFiles::stageListOfAFile_data()
{
    QTest::addColumn<QString>("folder");  // where the stage file lies: game, user, other
    QTest::addColumn<bool>("gameWritable");
    QTest::addColumn<QString>("list");  // which list the game reads for it: game, user, none
    QTest::newRow("game folder the game writes") << "game" << true << "game";
    QTest::newRow("user folder beside a writable game") << "user" << true << "none";
    QTest::newRow("installed game's folder") << "game" << false << "user";
    QTest::newRow("user folder of an installed game") << "user" << false << "user";
    QTest::newRow("somewhere else") << "other" << true << "none";
    QTest::newRow("somewhere else, installed game") << "other" << false << "none";
}

void TestEditorFiles::stageListOfAFile()
{
    QFETCH(QString, folder);
    QFETCH(bool, gameWritable);
    QFETCH(QString, list);
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("game"));
    const QString user = dir.filePath(QStringLiteral("user"));
    QVERIFY(QDir().mkpath(game + QStringLiteral("/stg")));
    QVERIFY(QDir().mkpath(user + QStringLiteral("/stg")));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("other/stg"))));
    // The game folder is reached through "editor/.." as the editor names it.
    QVERIFY(QDir().mkpath(game + QStringLiteral("/editor")));
    const QString file = dir.filePath(folder + QStringLiteral("/stg/mine.dat"));
    const StageListPlace place = StageListFor(file, game + QStringLiteral("/editor/.."), user, gameWritable);
    QCOMPARE(place.fileName, QStringLiteral("mine.dat"));
    if (list == QLatin1String("none")) {
        QVERIFY(place.listPath.isEmpty());
    } else if (list == QLatin1String("game")) {
        QCOMPARE(QFileInfo(place.listPath).absoluteFilePath(), QFileInfo(game + QStringLiteral("/stagelist.dat")).absoluteFilePath());
        QVERIFY(place.seedPath.isEmpty());
    } else {
        QCOMPARE(place.listPath, user + QStringLiteral("/stagelist.dat"));
        QCOMPARE(QFileInfo(place.seedPath).absoluteFilePath(), QFileInfo(game + QStringLiteral("/stagelist.dat")).absoluteFilePath());
    }
}

void TestEditorFiles::stageListChanges_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QByteArray>("list");  // "-": no list yet
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("change");
    QTest::addColumn<QByteArray>("after");  // "-": no list
    const QByteArray seed = "def.dat\r\nhard.dat\r\n";
    using C = ListChange;
    QTest::newRow("added to a CR LF list") << true << seed << "mine.dat" << int(C::Done) << seed + "mine.dat\r\n";
    QTest::newRow("an LF list is written back with CR LF") << true << QByteArray("a.dat\nb.dat") << "c.dat" << int(C::Done)
                                                           << QByteArray("a.dat\r\nb.dat\r\nc.dat\r\n");
    QTest::newRow("a first list starts from the installed one") << true << QByteArray("-") << "mine.dat" << int(C::Done)
                                                                << seed + "mine.dat\r\n";
    QTest::newRow("a duplicate in another case is refused") << true << seed << "HARD.DAT" << int(C::AlreadyListed) << seed;
    QTest::newRow("a duplicate of the installed list is refused") << true << QByteArray("-") << "def.dat" << int(C::AlreadyListed)
                                                                  << QByteArray("-");
    QByteArray full29;
    for (int i = 0; i < 29; ++i)
        full29 += "s" + QByteArray::number(i) + ".dat\r\n";
    QTest::newRow("the 30th name fits") << true << full29 << "z.dat" << int(C::Done) << full29 + "z.dat\r\n";
    QTest::newRow("a 31st name is refused") << true << full29 + "z.dat\r\n"
                                            << "y.dat" << int(C::Full) << full29 + "z.dat\r\n";
    const QByteArray long220 = QByteArray(200, 'x') + ".dat\r\n" + QByteArray(12, 'y') + ".dat\r\n";
    QTest::newRow("names up to 225 characters fit") << true << long220 << "a.dat" << int(C::Done) << long220 + "a.dat\r\n";
    QTest::newRow("names over 225 characters are refused") << true << long220 << "ab.dat" << int(C::TooLong) << long220;
    QTest::newRow("removed, in any case") << false << seed + "mine.dat\r\n"
                                          << "MINE.dat" << int(C::Done) << seed;
    QTest::newRow("removing a name not listed") << false << seed << "mine.dat" << int(C::NotListed) << seed;
    QTest::newRow("removing from the installed list makes the user's") << false << QByteArray("-") << "hard.dat" << int(C::Done)
                                                                       << QByteArray("def.dat\r\n");
}

void TestEditorFiles::stageListChanges()
{
    QFETCH(bool, adding);
    QFETCH(QByteArray, list);
    QFETCH(QString, name);
    QFETCH(int, change);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString seed = dir.filePath(QStringLiteral("installed-stagelist.dat"));
    QVERIFY(WriteTestFile(seed, "def.dat\r\nhard.dat\r\n"));
    const StageListPlace place{dir.filePath(QStringLiteral("stagelist.dat")), seed, name};
    if (list != "-")
        QVERIFY(WriteTestFile(place.listPath, list));
    QString error;
    const ListChange got = adding ? AddToStageList(place, &error) : RemoveFromStageList(place, &error);
    QCOMPARE(int(got), change);
    QCOMPARE(readAll(place.listPath), after);
    QCOMPARE(readAll(seed), QByteArray("def.dat\r\nhard.dat\r\n"));
    QVERIFY(ListChangeText(got, place, adding, error).contains(name) || got == ListChange::Full || got == ListChange::TooLong);
}

void TestEditorFiles::playFromACellMovesOnlyTheStart_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("cellX");
    QTest::addColumn<int>("cellY");
    QTest::newRow("first stage, top-left cell") << 0 << 0 << 0;
    QTest::newRow("second stage, far right") << 1 << 32 * 40 << 32 * 3;
}

// The scratch file starts the chosen stage at the cell; every other stage, and the map in the
// editor, keep their own start.
void TestEditorFiles::playFromACellMovesOnlyTheStart()
{
    QFETCH(int, stage);
    QFETCH(int, cellX);
    QFETCH(int, cellY);
    const KindTables kinds;
    auto map = MakeMap();
    NewMap(*map);
    for (int s = 0; s < 2; ++s) {
        PlaceMapObj(*map, s, 0, 32 * 5, 0);
        PlaceMapObj(*map, s, 32 * 41, 32 * 5, 1);
        SetStartPos(*map, s, 64, 32 * 4);
    }
    const QByteArray saved = MapFileBytes(*map, kinds);
    const QByteArray file = FileStartingAt(*map, kinds, stage, cellX, cellY);
    QCOMPARE(MapFileBytes(*map, kinds), saved);
    auto back = MakeMap();
    OpenMapBytes(*back, kinds, file);
    for (int s = 0; s < 2; ++s) {
        const StartPos expected = s == stage ? StartPos{cellX, cellY - 32} : StartPos{64, 32 * 3};
        QCOMPARE(back->startPos[s].x, expected.x);
        QCOMPARE(back->startPos[s].y, expected.y);
        QCOMPARE(FindMapObj(*back, s, 32 * 41, 32 * 5), 1);
    }
}

QTEST_GUILESS_MAIN(TestEditorFiles)
#include "test_editor_files.moc"
