// The editor's map model and its files, without any window.

#include "editor_fixture.h"

#include "model/cp932.h"
#include "model/editor_map.h"
#include "model/kind_tables.h"
#include "model/map_file.h"
#include "model/win_path.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pipoedit;
using MapSetup = std::function<void(EditorMap&)>;
Q_DECLARE_METATYPE(MapSetup)

namespace {

// A map with short ASCII headers, so that expected files read plainly.
std::unique_ptr<EditorMap> plainMap()
{
    auto map = MakeMap();
    map->mapHeader.clearMessage = QStringLiteral("bye");
    for (int s = 0; s < kStageSlots; ++s)
        map->stages[s].title = QStringLiteral("s%1").arg(s + 1);
    return map;
}

QByteArray lines(std::initializer_list<const char*> list)
{
    QByteArray out;
    for (const char* l : list)
        out += QByteArray(l) + "\r\n";
    return out;
}

const QByteArray kHead = lines({"PIPOLA-STAGE-VER_1.00", "10"});
QByteArray stageHead(const char* title) { return lines({title, "pp02.mid", "back01_a.bmp", "back01_b.bmp", "6"}); }
const QByteArray kEnd = lines({"end", "bye"});

int countKind(const EditorMap& map, int stage, bool enemies)
{
    int n = 0;
    if (enemies) {
        for (const auto& e : map.enemies[stage])
            n += e.kind != -1;
    } else {
        for (const auto& o : map.objs[stage])
            n += o.kind != -1;
    }
    return n;
}

}  // namespace

class TestEditorModel : public QObject {
    Q_OBJECT
private slots:
    void newMapDefaults();
    void placingReplacesAndErasingFollowsTheSelectedHeight();
    void slotLimits();
    void shiftMovesEverything();

    void saveBytes_data();
    void saveBytes();
    void saveWritesEveryStageWhenAllHoldContent();
    void saveEncodesKeyboardCharactersAsCodePage932();
    void saveLosses_data();
    void saveLosses();
    void saveChecks_data();
    void saveChecks();
    void saveReplacesOnlyOnSuccess();
    void saveOnAFullDiskKeepsTheOldFile_data();
    void saveOnAFullDiskKeepsTheOldFile();

    void openReadsEitherLineEnd_data();
    void openReadsEitherLineEnd();
    void openEndsMapAtLineBeginningWithAt();
    void openKeepsLaterStagesAfterAFullStage();
    void openTruncatedAndMalformedFiles_data();
    void openTruncatedAndMalformedFiles();
    void openThenSaveIsStable();
    void shippedStageFilesRoundTrip();
    void savedStagesAreReadByTheGame();

    void kindTables_data();
    void kindTables();
    void windowsPathsResolveRegardlessOfCase();
};

void TestEditorModel::newMapDefaults()
{
    auto map = MakeMap();
    map->objs[3][5] = {32, 32, 1};
    NewMap(*map);
    QCOMPARE(map->mapHeader.lives, 10);
    QCOMPARE(map->mapHeader.version, QStringLiteral("PIPOLA-STAGE-VER_1.00"));
    QCOMPARE(map->mapHeader.clearMessage, QStringLiteral("よくできました～！"));
    QCOMPARE(map->stages[0].title, QStringLiteral("オリジナルステージ00"));
    QCOMPARE(map->stages[20].title, QStringLiteral("オリジナルステージ20"));
    QCOMPARE(map->stages[7].gravity, 6);
    QCOMPARE(map->stages[7].music, QStringLiteral("pp02.mid"));
    QCOMPARE(map->stages[7].bgUpper, QStringLiteral("back01_a.bmp"));
    QCOMPARE(map->stages[7].bgLower, QStringLiteral("back01_b.bmp"));
    QVERIFY(!StageHasContent(*map, 3));
}

void TestEditorModel::placingReplacesAndErasingFollowsTheSelectedHeight()
{
    auto map = MakeMap();
    // A second placement on the same cell changes the letter, never adds an object.
    QVERIFY(PlaceMapObj(*map, 0, 64, 32, 0));
    QVERIFY(PlaceMapObj(*map, 0, 64, 32, 2));
    QCOMPARE(countKind(*map, 0, false), 1);
    QCOMPARE(map->objs[0][FindMapObj(*map, 0, 64, 32)].kind, 2);

    // A 48-high enemy stands on its cell's bottom: 16 pixels above the cell's top.
    QVERIFY(PlaceEnemy(*map, 0, 64, 32, 1, 48));
    QCOMPARE(map->enemies[0][0].y, 16);
    QCOMPARE(FindEnemy(*map, 0, 64, 32, 48), 0);
    QCOMPARE(FindEnemy(*map, 0, 64, 32, 32), -1);
    QVERIFY(PlaceEnemy(*map, 0, 64, 32, 2, 48));
    QCOMPARE(countKind(*map, 0, true), 1);

    // With a 32-high kind selected the tall enemy is not found; the object still goes.
    EraseAt(*map, 0, 64, 32, 32);
    QCOMPARE(countKind(*map, 0, true), 1);
    QCOMPARE(countKind(*map, 0, false), 0);
    EraseAt(*map, 0, 64, 32, 48);
    QCOMPARE(countKind(*map, 0, true), 0);
    QVERIFY(!StageHasContent(*map, 0));

    // An erased slot is taken by the next placement.
    QVERIFY(PlaceMapObj(*map, 0, 0, 0, 0));
    QVERIFY(PlaceMapObj(*map, 0, 32, 0, 0));
    EraseAt(*map, 0, 0, 0, 32);
    QVERIFY(PlaceMapObj(*map, 0, 96, 0, 1));
    QCOMPARE(FindMapObj(*map, 0, 96, 0), 0);
}

void TestEditorModel::slotLimits()
{
    auto map = MakeMap();
    for (int i = 0; i < kObjSlots; ++i)
        QVERIFY(PlaceMapObj(*map, 2, 32 * (i % 100), 32 * (i / 100), 0));
    QVERIFY(!PlaceMapObj(*map, 2, 32 * 5, 32 * 50, 0));
    QCOMPARE(countKind(*map, 2, false), 1001);
    // A full table still changes letters in place.
    QVERIFY(PlaceMapObj(*map, 2, 0, 0, 3));

    for (int i = 0; i < kEnemySlots; ++i)
        QVERIFY(PlaceEnemy(*map, 2, 32 * i, 0, 0, 32));
    QVERIFY(!PlaceEnemy(*map, 2, 32 * 80, 0, 0, 32));
    QCOMPARE(countKind(*map, 2, true), 71);
}

void TestEditorModel::shiftMovesEverything()
{
    auto map = MakeMap();
    PlaceMapObj(*map, 1, 32, 32, 0);
    PlaceEnemy(*map, 1, 64, 64, 1, 48);
    map->startPos[1] = {0, 0};
    ShiftStage(*map, 1, -1, 2);
    QCOMPARE(map->objs[1][0].x, 0);
    QCOMPARE(map->objs[1][0].y, 96);
    QCOMPARE(map->enemies[1][0].x, 32);
    QCOMPARE(map->enemies[1][0].y, 48 + 64);
    QCOMPARE(map->startPos[1].x, -32);
    QCOMPARE(map->startPos[1].y, 64);
    // Empty slots stay where they are.
    QCOMPARE(map->objs[1][1].x, 0);
    QCOMPARE(map->objs[1][1].y, 0);
}

void TestEditorModel::saveBytes_data()
{
    QTest::addColumn<MapSetup>("setup");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty first stage") << MapSetup([](EditorMap&) {}) << kHead + kEnd;

    QTest::newRow("object with the default start")
        << MapSetup([](EditorMap& m) { PlaceMapObj(m, 0, 0, 0, 0); })
        << kHead + stageHead("s1") + lines({"A", "*", "@"}) + kEnd;

    QTest::newRow("start marker below the last object row is kept")
        << MapSetup([](EditorMap& m) {
               PlaceMapObj(m, 0, 32, 0, 1);
               SetStartPos(m, 0, 0, 4 * 32);
           })
        << kHead + stageHead("s1") + lines({" B", "  ", "  ", "  ", "* ", "@"}) + kEnd;

    QTest::newRow("start marker right of the widest object is kept")
        << MapSetup([](EditorMap& m) {
               PlaceMapObj(m, 0, 0, 0, 0);
               SetStartPos(m, 0, 3 * 32, 32);
           })
        << kHead + stageHead("s1") + lines({"A   ", "   *", "@"}) + kEnd;

    QTest::newRow("enemies stand on the bottom of their cells")
        << MapSetup([](EditorMap& m) {
               PlaceEnemy(m, 0, 32, 64, 1, 48);  // b, 48 high
               PlaceEnemy(m, 0, 0, 0, 2, 16);  // c, 16 high
           })
        << kHead + stageHead("s1") + lines({"c ", "* ", " b", "@"}) + kEnd;

    QTest::newRow("a stage after an empty one is not written")
        << MapSetup([](EditorMap& m) {
               PlaceMapObj(m, 0, 0, 0, 0);
               PlaceMapObj(m, 2, 0, 0, 1);
           })
        << kHead + stageHead("s1") + lines({"A", "*", "@"}) + kEnd;

    QTest::newRow("two stages, the second with its own header")
        << MapSetup([](EditorMap& m) {
               PlaceMapObj(m, 0, 0, 64, 2);
               PlaceMapObj(m, 1, 64, 0, 0);
               m.stages[1].gravity = 7;
               m.stages[1].music = QStringLiteral("pp05.mid");
               m.mapHeader.lives = 3;
           })
        << lines({"PIPOLA-STAGE-VER_1.00", "3"}) + stageHead("s1") + lines({" ", "*", "C", "@"}) + lines({"s2", "pp05.mid", "back01_a.bmp", "back01_b.bmp", "7", "  A", "*  ", "@"}) + kEnd;

    QTest::newRow("content shifted off the map is dropped")
        << MapSetup([](EditorMap& m) {
               PlaceMapObj(m, 0, 0, 0, 0);
               PlaceMapObj(m, 0, 32, 0, 1);
               ShiftStage(m, 0, -1, 0);
               SetStartPos(m, 0, 0, 32);
           })
        << kHead + stageHead("s1") + lines({"B", "*", "@"}) + kEnd;

    {
        // The "@" row may fall below the 91 rows; content beyond them is dropped.
        QByteArray rows = lines({" ", "*"});
        for (int r = 2; r < 90; ++r)
            rows += " \r\n";
        QTest::newRow("content in the last row")
            << MapSetup([](EditorMap& m) {
                   PlaceMapObj(m, 0, 0, 90 * 32, 0);
                   PlaceMapObj(m, 0, 0, 91 * 32, 1);
               })
            << kHead + stageHead("s1") + rows + lines({"A", "@"}) + kEnd;
    }

    QTest::newRow("a start marker on an object's cell wins it")
        << MapSetup([](EditorMap& m) {
               PlaceMapObj(m, 0, 0, 32, 0);
               PlaceMapObj(m, 0, 32, 32, 1);
           })
        << kHead + stageHead("s1") + lines({"  ", "*B", "@"}) + kEnd;
}

void TestEditorModel::saveBytes()
{
    QFETCH(MapSetup, setup);
    QFETCH(QByteArray, expected);
    auto map = plainMap();
    setup(*map);
    const KindTables kinds = EditorFixture::kinds();
    QCOMPARE(MapFileBytes(*map, kinds), expected);

    // SaveMap writes exactly these bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.dat"));
    QVERIFY(SaveMap(*map, kinds, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), expected);
}

void TestEditorModel::saveWritesEveryStageWhenAllHoldContent()
{
    auto map = plainMap();
    for (int s = 0; s < kStageSlots; ++s)
        PlaceMapObj(*map, s, 0, 0, 0);
    const QByteArray bytes = MapFileBytes(*map, EditorFixture::kinds());
    QVERIFY(bytes.contains("s21\r\n"));
    QVERIFY(bytes.endsWith("@\r\n"));
    QVERIFY(!bytes.contains("end\r\n"));
}

void TestEditorModel::saveEncodesKeyboardCharactersAsCodePage932()
{
    auto map = plainMap();
    PlaceMapObj(*map, 0, 0, 0, 0);
    // The wave dash and minus sign a Linux keyboard types.
    map->stages[0].title = QStringLiteral("ステージ\u301C\u2212");
    map->mapHeader.clearMessage = QStringLiteral("よくできました～！");
    const QByteArray bytes = MapFileBytes(*map, EditorFixture::kinds());
    QVERIFY(bytes.contains(QByteArray("\r\n\x83\x58\x83\x65\x81\x5b\x83\x57\x81\x60\x81\x7c\r\n")));
    QVERIFY(bytes.endsWith(QByteArray("end\r\n\x82\xe6\x82\xad\x82\xc5\x82\xab\x82\xdc\x82\xb5\x82\xbd\x81\x60\x81\x49\r\n")));
    QCOMPARE(SaveCheckMessage(*map, 0, true), QString());
}

void TestEditorModel::saveLosses_data()
{
    QTest::addColumn<MapSetup>("setup");
    QTest::addColumn<QStringList>("expected");  // a piece of each finding, in order

    QTest::newRow("nothing lost") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 0, 87 * 32, 0);
        PlaceMapObj(m, 0, 253 * 32, 0, 0);
    }) << QStringList();
    QTest::newRow("stages after an empty stage") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 0, 0, 0);
        PlaceMapObj(m, 2, 0, 0, 0);
        PlaceEnemy(m, 4, 0, 0, 0, 32);
    }) << QStringList{QStringLiteral("ステージ3、ステージ5は、前にある空のステージ2")};
    QTest::newRow("content in row 88") << MapSetup([](EditorMap& m) { PlaceMapObj(m, 0, 0, 88 * 32, 0); })
                                       << QStringList{QStringLiteral("ステージ1：89段目")};
    QTest::newRow("start marker in row 88") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 0, 0, 0);
        SetStartPos(m, 0, 0, 88 * 32);
    }) << QStringList{QStringLiteral("ステージ1：89段目")};
    QTest::newRow("a row of 255 cells") << MapSetup([](EditorMap& m) { PlaceMapObj(m, 0, 254 * 32, 0, 0); })
                                        << QStringList{QStringLiteral("ステージ1：横幅が255マス")};
    QTest::newRow("start marker on an enemy") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 1, 0, 0, 0);
        PlaceEnemy(m, 1, 64, 64, 1, 48);
        PlaceEnemy(m, 0, 0, 0, 0, 32);
        SetStartPos(m, 1, 64, 64);
    }) << QStringList{QStringLiteral("ステージ2：スタートポジションと同じマス")};
    QTest::newRow("empty header values") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 0, 0, 0);
        PlaceMapObj(m, 1, 0, 0, 0);
        m.stages[1].title.clear();
        m.stages[1].bgLower.clear();
        m.stages[5].music.clear();  // not written
    }) << QStringList{QStringLiteral("ステージ2：ステージタイトル、背景（下側）が空")};
    QTest::newRow("content moved off the map") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 0, 0, 0);
        ShiftStage(m, 0, 0, -1);
    }) << QStringList{QStringLiteral("ステージ1：マップの外")};
    // An enemy placed on a block writes its letter over the block's.
    QTest::newRow("an enemy on an object's cell") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 64, 64, 0);
        PlaceEnemy(m, 0, 64, 64, 0, 32);
    }) << QStringList{QStringLiteral("ステージ1：同じマスに")};
    QTest::newRow("two enemies of other heights in one cell") << MapSetup([](EditorMap& m) {
        PlaceEnemy(m, 0, 64, 64, 0, 32);
        PlaceEnemy(m, 0, 64, 64, 1, 48);
    }) << QStringList{QStringLiteral("ステージ1：同じマスに")};
    QTest::newRow("another version line") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 0, 0, 0);
        m.mapHeader.version = QStringLiteral("PIPOLA-STAGE-VER_1.01");
    }) << QStringList{QStringLiteral("バージョンが「PIPOLA-STAGE-VER_1.00」ではない")};
    QTest::newRow("a stage titled end") << MapSetup([](EditorMap& m) {
        PlaceMapObj(m, 0, 0, 0, 0);
        PlaceMapObj(m, 1, 0, 0, 0);
        m.stages[1].title = QStringLiteral("end");
        m.stages[2].title = QStringLiteral("end");  // not written
    }) << QStringList{QStringLiteral("ステージ2：タイトルが「end」")};
}

void TestEditorModel::saveLosses()
{
    QFETCH(MapSetup, setup);
    QFETCH(QStringList, expected);
    auto map = plainMap();
    setup(*map);
    const QStringList losses = SaveLosses(*map, EditorFixture::kinds());
    QCOMPARE(losses.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(losses[i].startsWith(expected[i]), qPrintable(losses[i]));
}

void TestEditorModel::saveChecks_data()
{
    QTest::addColumn<MapSetup>("setup");
    QTest::addColumn<bool>("askedName");
    QTest::addColumn<QString>("message");

    const QString badTitle = QStringLiteral("ステージタイトルの指定が不正です。");
    const QString badMusic = QStringLiteral("ＢＧＭの指定が不正です。");
    const QString badGravity = QStringLiteral("重力の指定が不正です。");
    auto row = [](const char* name, MapSetup s, bool asked, const QString& msg) {
        QTest::newRow(name) << s << asked << msg;
    };
    row(
        "all good", [](EditorMap&) {}, true, QString());
    row(
        "empty title", [](EditorMap& m) { m.stages[3].title.clear(); }, true, badTitle);
    row(
        "empty title, plain save", [](EditorMap& m) { m.stages[3].title.clear(); }, false, QString());
    row(
        "blank in title", [](EditorMap& m) { m.stages[3].title = QStringLiteral("my stage"); }, true, badTitle);
    row(
        "blank in title, plain save", [](EditorMap& m) { m.stages[3].title = QStringLiteral("my stage"); }, false, badTitle);
    row(
        "empty music", [](EditorMap& m) { m.stages[3].music.clear(); }, true, badMusic);
    row(
        "tab in music", [](EditorMap& m) { m.stages[3].music = QStringLiteral("a\tb.mid"); }, true, badMusic);
    row(
        "gravity 4", [](EditorMap& m) { m.stages[3].gravity = 4; }, true, badGravity);
    row(
        "gravity 8", [](EditorMap& m) { m.stages[3].gravity = 8; }, true, badGravity);
    row(
        "gravity 5", [](EditorMap& m) { m.stages[3].gravity = 5; }, true, QString());
    row(
        "blank in upper background", [](EditorMap& m) { m.stages[3].bgUpper = QStringLiteral("a b.bmp"); }, true,
        QStringLiteral("背景（上側）の指定が不正です。空白を含まないファイル名を指定してください。"));
    row(
        "empty lower background", [](EditorMap& m) { m.stages[3].bgLower.clear(); }, true,
        QStringLiteral("背景（下側）の指定が不正です。空白を含まないファイル名を指定してください。"));
    // A plain save checks no empty value; the loss question names it instead.
    row(
        "empty lower background, plain save", [](EditorMap& m) { m.stages[3].bgLower.clear(); }, false, QString());
    row(
        "line feed in upper background, plain save", [](EditorMap& m) { m.stages[3].bgUpper = QStringLiteral("a\nb.bmp"); },
        false, QStringLiteral("背景（上側）の指定が不正です。空白を含まないファイル名を指定してください。"));
    row(
        "vertical tab in title", [](EditorMap& m) { m.stages[3].title = QStringLiteral("a\vb"); }, true, badTitle);
    row(
        "blank in clear message", [](EditorMap& m) { m.mapHeader.clearMessage = QStringLiteral("well done"); }, true,
        QStringLiteral("クリアメッセージの指定が不正です。空白を含めることはできません。"));
    row(
        "empty title in another stage is written", [](EditorMap& m) { m.stages[0].title.clear(); }, true, QString());
    row(
        "blank in another written stage", [](EditorMap& m) { m.stages[0].music = QStringLiteral("a b.mid"); }, true,
        QStringLiteral("ステージ1のＢＧＭファイルに空白が含まれています。"));
    row(
        "blank in a stage that is not written", [](EditorMap& m) { m.stages[9].music = QStringLiteral("a b.mid"); }, true,
        QString());
    row(
        "character without a code page 932 form", [](EditorMap& m) { m.stages[0].title = QStringLiteral("caf\u00E9"); },
        true, QStringLiteral("ステージ1のステージタイトルに保存できない文字が含まれています。"));
}

void TestEditorModel::saveChecks()
{
    QFETCH(MapSetup, setup);
    QFETCH(bool, askedName);
    QFETCH(QString, message);
    auto map = plainMap();
    PlaceMapObj(*map, 0, 0, 0, 0);
    PlaceMapObj(*map, 1, 0, 0, 0);
    setup(*map);
    QCOMPARE(SaveCheckMessage(*map, 3, askedName), message);
}

void TestEditorModel::saveReplacesOnlyOnSuccess()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("def.dat"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    auto map = plainMap();
    QString error;
    QVERIFY(SaveMap(*map, EditorFixture::kinds(), path, &error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), kHead + kEnd);
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("def.dat")});

    QVERIFY(!SaveMap(*map, EditorFixture::kinds(), dir.filePath(QStringLiteral("missing/def.dat")), &error));
    QVERIFY(!error.isEmpty());
}

void TestEditorModel::saveOnAFullDiskKeepsTheOldFile_data()
{
    // How much of the new file the disk takes before it is full.
    QTest::addColumn<double>("fits");
    QTest::newRow("nothing fits") << 0.0;
    QTest::newRow("half fits") << 0.5;
    QTest::newRow("all but the last byte fit") << 1.0;
}

// A process may not write files larger than its limit, as if the disk were full: the save
// runs in a child process with that limit and must fail, keeping the old file byte for byte.
void TestEditorModel::saveOnAFullDiskKeepsTheOldFile()
{
    QFETCH(double, fits);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("def.dat"));
    const QByteArray old = kHead + stageHead("old") + lines({"A", "@"}) + kEnd;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(old), old.size());
    }
    auto map = plainMap();
    for (int s = 0; s < kStageSlots - 1; ++s)
        for (int c = 0; c < 40; ++c)
            QVERIFY(PlaceMapObj(*map, s, 32 * c, 32 * (c % 10), c % 3));
    const qint64 size = MapFileBytes(*map, EditorFixture::kinds()).size();
    QVERIFY(size > 8192);
    const rlim_t limit = static_cast<rlim_t>(std::min<qint64>(static_cast<qint64>(size * fits), size - 1));

    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(2);
        QString error;
        const bool saved = SaveMap(*map, EditorFixture::kinds(), path, &error);
        if (saved)
            _exit(0);
        // The message must say why, not Qt's text for a failure without a reason.
        _exit(error.isEmpty() || error == QFile().errorString() ? 3 : 1);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);  // failed, saying why
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("def.dat")});
}

void TestEditorModel::openReadsEitherLineEnd_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
}

void TestEditorModel::openReadsEitherLineEnd()
{
    QFETCH(QByteArray, ending);
    QByteArray text = "PIPOLA-STAGE-VER_1.00\n5\nfirst\npp03.mid\nup.bmp\ndown.bmp\n7\n"
                      " A b\n"
                      "   *\n"
                      "c  B\n"
                      "@\n"
                      "end\nお見事\n";
    text.replace("\n", ending);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("x.dat")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pipoedit::EncodeCp932(QString::fromUtf8(text)));
    f.close();

    auto map = MakeMap();
    QVERIFY(OpenMap(*map, EditorFixture::kinds(), f.fileName()));
    QCOMPARE(map->mapHeader.lives, 5);
    QCOMPARE(map->mapHeader.clearMessage, QStringLiteral("お見事"));
    const EditorStage& st = map->stages[0];
    QCOMPARE(st.title, QStringLiteral("first"));
    QCOMPARE(st.music, QStringLiteral("pp03.mid"));
    QCOMPARE(st.bgUpper, QStringLiteral("up.bmp"));
    QCOMPARE(st.bgLower, QStringLiteral("down.bmp"));
    QCOMPARE(st.gravity, 7);
    // The first line after the gravity is the editor's row 0.
    QCOMPARE(FindMapObj(*map, 0, 32, 0), 0);
    QCOMPARE(FindMapObj(*map, 0, 96, 64), 1);
    // Enemies are kept where they stand: b is 48 high, c 16 high.
    QCOMPARE(map->enemies[0][0].kind, 1);
    QCOMPARE(map->enemies[0][0].y, -16);
    QCOMPARE(map->enemies[0][1].kind, 2);
    QCOMPARE(map->enemies[0][1].y, 64 + 16);
    QCOMPARE(map->startPos[0].x, 96);
    QCOMPARE(map->startPos[0].y, 0);
    QCOMPARE(map->stages[1].title, QStringLiteral("end"));
    // Stages the file does not hold keep the new-map defaults.
    QCOMPARE(map->stages[2].title, QStringLiteral("オリジナルステージ02"));
}

void TestEditorModel::openEndsMapAtLineBeginningWithAt()
{
    const QByteArray text = "V\r\n10\r\ns1\r\nm\r\nu\r\nl\r\n6\r\nA\r\n@ \r\ns2\r\nm2\r\nu2\r\nl2\r\n5\r\n B\r\n@\r\nend\r\nbye\r\n";
    auto map = MakeMap();
    OpenMapBytes(*map, EditorFixture::kinds(), text);
    QCOMPARE(countKind(*map, 0, false), 1);
    QCOMPARE(map->stages[1].title, QStringLiteral("s2"));
    QCOMPARE(map->stages[1].gravity, 5);
    QCOMPARE(FindMapObj(*map, 1, 32, 0), 0);
    QCOMPARE(map->mapHeader.clearMessage, QStringLiteral("bye"));
}

void TestEditorModel::openKeepsLaterStagesAfterAFullStage()
{
    QByteArray text = "V\r\n10\r\ns1\r\nm\r\nu\r\nl\r\n6\r\n";
    for (int r = 0; r < 11; ++r)
        text += QByteArray(100, 'A') + "\r\n";  // 1100 objects
    text += "a  *\r\n@\r\ns2\r\nm\r\nu\r\nl\r\n6\r\nB\r\n@\r\nend\r\nbye\r\n";
    auto map = MakeMap();
    OpenMapBytes(*map, EditorFixture::kinds(), text);
    QCOMPARE(countKind(*map, 0, false), 1000);
    QCOMPARE(countKind(*map, 0, true), 1);
    QCOMPARE(map->startPos[0].x, 96);
    QCOMPARE(map->stages[1].title, QStringLiteral("s2"));
    QCOMPARE(countKind(*map, 1, false), 1);
    QCOMPARE(map->mapHeader.clearMessage, QStringLiteral("bye"));
}

void TestEditorModel::openTruncatedAndMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("objects");
    QTest::addColumn<int>("enemies");
    QTest::newRow("ends inside the map") << QByteArray("V\r\n10\r\ns1\r\nm\r\nu\r\nl\r\n6\r\nAB\r\n C") << 3 << 0;
    QTest::newRow("ends inside the header") << QByteArray("V\r\n10\r\ns1\r\nm") << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << 0 << 0;
    QTest::newRow("70 enemies at most") << QByteArray("V\n1\ns\nm\nu\nl\n6\n" + QByteArray(75, 'a') + "\n@\n") << 0 << 70;
    QTest::newRow("long line, binary bytes")
        << QByteArray("V\n99999999999\ns\nm\nu\nl\n-99999999\n" + QByteArray(400, 'B') + QByteArray("\n\xff\xfe\x80\x00Z\n@\n", 11))
        << 257 + 5 << 0;
}

void TestEditorModel::openTruncatedAndMalformedFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(int, objects);
    QFETCH(int, enemies);
    auto map = MakeMap();
    OpenMapBytes(*map, EditorFixture::kinds(), text);
    QCOMPARE(countKind(*map, 0, false), objects);
    QCOMPARE(countKind(*map, 0, true), enemies);
    // Whatever was read can be written again.
    QVERIFY(!MapFileBytes(*map, EditorFixture::kinds()).isEmpty());
}

void TestEditorModel::openThenSaveIsStable()
{
    auto map = plainMap();
    PlaceMapObj(*map, 0, 0, 0, 0);
    PlaceMapObj(*map, 0, 5 * 32, 3 * 32, 2);
    PlaceEnemy(*map, 0, 2 * 32, 2 * 32, 1, 48);
    SetStartPos(*map, 0, 6 * 32, 6 * 32);
    PlaceEnemy(*map, 1, 0, 0, 2, 16);
    map->stages[1].title = QStringLiteral("二面");
    const KindTables kinds = EditorFixture::kinds();
    const QByteArray saved = MapFileBytes(*map, kinds);
    auto back = MakeMap();
    OpenMapBytes(*back, kinds, saved);
    QCOMPARE(MapFileBytes(*back, kinds), saved);
    QCOMPARE(back->stages[1].title, QStringLiteral("二面"));
    QCOMPARE(back->enemies[0][0].y, map->enemies[0][0].y);
    QCOMPARE(back->startPos[0].x, map->startPos[0].x);
    QCOMPARE(back->startPos[0].y, map->startPos[0].y);
}

// Lines as the game reads them: either line end, blanks at a line's end carry nothing.
static QList<QByteArray> meaningfulLines(const QByteArray& bytes)
{
    QList<QByteArray> out;
    for (QByteArray line : bytes.split('\n')) {
        while (line.endsWith('\r') || line.endsWith(' '))
            line.chop(1);
        out << line;
    }
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

void TestEditorModel::shippedStageFilesRoundTrip()
{
    const QString game = qEnvironmentVariable("PIPOEDIT_GAME_DIR", QStringLiteral(PIPOLA_GAME_DIR));
    const QDir stg(game + QStringLiteral("/stg"));
    const QStringList files = stg.entryList({QStringLiteral("*.dat")}, QDir::Files);
    QVERIFY2(!files.isEmpty(), qPrintable(QStringLiteral("no stage files in ") + stg.path()));
    KindTables kinds;
    QVERIFY(LoadObjKinds(kinds, game + QStringLiteral("/obj.dat")));
    QVERIFY(LoadEnemyKinds(kinds, game + QStringLiteral("/enemy.dat")));
    for (const QString& name : files) {
        QFile f(stg.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        auto map = MakeMap();
        OpenMapBytes(*map, kinds, original);
        QVERIFY2(SaveLosses(*map, kinds).isEmpty(), qPrintable(name + QLatin1Char(' ') + SaveLosses(*map, kinds).join(QLatin1Char(' '))));
        const QByteArray saved = MapFileBytes(*map, kinds);
        // What the editor writes it reads back to the same file.
        auto again = MakeMap();
        OpenMapBytes(*again, kinds, saved);
        QCOMPARE(MapFileBytes(*again, kinds), saved);
        // And it holds the shipped file's values and rows.
        QCOMPARE(meaningfulLines(saved), meaningfulLines(original));
        // The shipped files are written as the editor writes them, byte for byte.
        QVERIFY2(saved == original, qPrintable(name));
    }
}

// The game itself reads what the editor saves: a map drawn here, started from the game's title.
void TestEditorModel::savedStagesAreReadByTheGame()
{
    const QString game = QStringLiteral(PIPOLA_GAME_DIR);
    QVERIFY2(QFile::exists(game + QStringLiteral("/pipola-headless")), "pipola-headless is not built");
    QVERIFY2(QFile::exists(game + QStringLiteral("/enemy.dat")), "the game's kind tables are not built");
    KindTables kinds;
    QVERIFY(LoadObjKinds(kinds, game + QStringLiteral("/obj.dat")));
    QVERIFY(LoadEnemyKinds(kinds, game + QStringLiteral("/enemy.dat")));
    const int tall = kinds.enemyLetters.indexOf(QLatin1Char('b')) >= 0 ? 1 : 0;
    const int tallHeight = kinds.enemyKinds[tall].height;

    auto map = MakeMap();
    map->stages[0].title = QStringLiteral("最初の\u301Cステージ");
    map->stages[0].gravity = 7;
    for (int c = 0; c < 12; ++c)
        PlaceMapObj(*map, 0, 32 * c, 32 * 6, 1);
    PlaceEnemy(*map, 0, 32 * 5, 32 * 5, tall, tallHeight);
    // The start marker lies below the lowest object and right of the widest one.
    SetStartPos(*map, 0, 32 * 14, 32 * 8);
    // The farthest cells the game reads back whole: the editor's row 87 and column 253.
    PlaceMapObj(*map, 1, 0, 87 * 32, 0);
    PlaceMapObj(*map, 1, 253 * 32, 0, 2);
    map->stages[1].title = QStringLiteral("second");
    map->mapHeader.clearMessage = QStringLiteral("おしまい");

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("stg"));
    QFile::copy(game + QStringLiteral("/obj.dat"), dir.filePath(QStringLiteral("obj.dat")));
    QFile::copy(game + QStringLiteral("/enemy.dat"), dir.filePath(QStringLiteral("enemy.dat")));
    QVERIFY(SaveMap(*map, kinds, dir.filePath(QStringLiteral("stg/def.dat"))));
    QVERIFY(SaveLosses(*map, kinds).isEmpty());

    QFile script(dir.filePath(QStringLiteral("play.txt")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("wait 2000\ndown Z\nwait 100\nup Z\nwait 50\ndump " + dir.filePath(QStringLiteral("dump.json")).toUtf8() + "\nclose\nwait 100\n");
    script.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    run.setProcessEnvironment(env);
    run.start(game + QStringLiteral("/pipola-headless"),
              {QStringLiteral("--data"), dir.path(), QStringLiteral("--nosound"), script.fileName()});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QFile dumpFile(dir.filePath(QStringLiteral("dump.json")));
    QVERIFY(dumpFile.open(QIODevice::ReadOnly));
    const QJsonObject dump = QJsonDocument::fromJson(dumpFile.readAll()).object();
    // The title's start item took the game into play.
    QCOMPARE(dump.value(QStringLiteral("game_state")).toInt(), 3);

    const QJsonObject stage0 = dump[QStringLiteral("stages")].toArray()[0].toObject();
    QCOMPARE(stage0[QStringLiteral("title")].toString(), QStringLiteral("最初の～ステージ"));
    QCOMPARE(stage0[QStringLiteral("gravity")].toInt(), 7);
    // The game counts the line after the gravity as its row 1: the editor's row r is its r + 1.
    QCOMPARE(stage0[QStringLiteral("start_scroll_x")].toInt(), 288 - 32 * 14);
    QCOMPARE(stage0[QStringLiteral("start_y")].toInt(), 32 * (8 + 1) - 64);
    QCOMPARE(stage0[QStringLiteral("start_y")].toInt(), map->startPos[0].y);
    const QJsonArray objs = dump[QStringLiteral("map_objs")].toArray()[0].toArray();
    QCOMPARE(objs.size(), 12);
    for (const QJsonValue& o : objs) {
        QCOMPARE(o[QStringLiteral("home_y")].toInt(), 32 * 7);
        QCOMPARE(o[QStringLiteral("home_kind")].toInt(), 1);
    }
    const QJsonArray enemies = dump[QStringLiteral("enemies")].toArray()[0].toArray();
    QCOMPARE(enemies.size(), 1);
    QCOMPARE(enemies[0][QStringLiteral("home_x")].toInt(), 32 * 5);
    QCOMPARE(enemies[0][QStringLiteral("home_y")].toInt(), 32 * 6 - std::max(0, tallHeight - 32));
    QCOMPARE(dump[QStringLiteral("stages")].toArray()[1].toObject()[QStringLiteral("title")].toString(), QStringLiteral("second"));
    const QJsonArray far = dump[QStringLiteral("map_objs")].toArray()[1].toArray();
    QCOMPARE(far.size(), 2);
    QCOMPARE(QPoint(far[0][QStringLiteral("home_x")].toInt(), far[0][QStringLiteral("home_y")].toInt()), QPoint(253 * 32, 32));
    QCOMPARE(QPoint(far[1][QStringLiteral("home_x")].toInt(), far[1][QStringLiteral("home_y")].toInt()), QPoint(0, 88 * 32));
    QCOMPARE(dump[QStringLiteral("stages")].toArray()[2].toObject()[QStringLiteral("title")].toString(), QStringLiteral("end"));
    QCOMPARE(dump[QStringLiteral("ending_text")].toString(), QStringLiteral("おしまい"));
}

void TestEditorModel::kindTables_data()
{
    QTest::addColumn<QByteArray>("obj");
    QTest::addColumn<QByteArray>("enemy");
    QTest::addColumn<QString>("objLetters");
    QTest::addColumn<QString>("enemyLetters");
    QTest::addColumn<QPoint>("objCSource");  // obj_kinds of "C"
    QTest::addColumn<QSize>("enemyBSize");  // width, height of "b"

    QTest::newRow("fixture") << EditorFixture::objDat() << EditorFixture::enemyDat() << QStringLiteral("ABC")
                             << QStringLiteral("abc") << QPoint(64, 0) << QSize(48, 48);
    QTest::newRow("@ ends the tables") << QByteArray("C 1,2\n@\nA 3,4\n") << QByteArray("@ b 0,0 0,0 9,9\n")
                                       << QStringLiteral("C") << QString() << QPoint(1, 2) << QSize(0, 0);
    QTest::newRow("enemy rows out of letter order are stored by letter")
        << QByteArray("C\t5,6") << QByteArray("b 0,0 0,0 40,40\na 0,0 0,0 32,32\n") << QStringLiteral("C")
        << QStringLiteral("ba") << QPoint(5, 6) << QSize(40, 40);
    QTest::newRow("keys of the wrong case are skipped")
        << QByteArray("c 1,1\nC 7,8\n") << QByteArray("B 0,0 0,0 1,1\nb 0,0 0,0 2,3\n") << QStringLiteral("C")
        << QStringLiteral("b") << QPoint(7, 8) << QSize(2, 3);
}

void TestEditorModel::kindTables()
{
    QFETCH(QByteArray, obj);
    QFETCH(QByteArray, enemy);
    KindTables kinds;
    ParseObjKinds(kinds, obj);
    ParseEnemyKinds(kinds, enemy);
    QTEST(kinds.objLetters, "objLetters");
    QTEST(kinds.enemyLetters, "enemyLetters");
    QTEST(QPoint(kinds.objKinds[2].srcX, kinds.objKinds[2].srcY), "objCSource");
    QTEST(QSize(kinds.enemyKinds[1].width, kinds.enemyKinds[1].height), "enemyBSize");
}

void TestEditorModel::windowsPathsResolveRegardlessOfCase()
{
    EditorFixture fx;
    fx.writeStage(QStringLiteral("Def.Dat"), "x");
    QCOMPARE(ResolveWinPath(fx.editorDir(), QStringLiteral("..\\STG\\def.DAT")), fx.stgDir() + QStringLiteral("/Def.Dat"));
    QVERIFY(WinFileExists(fx.editorDir(), QStringLiteral("..\\stg\\DEF.dat")));
    QVERIFY(!WinFileExists(fx.editorDir(), QStringLiteral("..\\stg\\other.dat")));
    QCOMPARE(ResolveWinPath(fx.editorDir(), QStringLiteral("..\\stg\\New.dat")), fx.stgDir() + QStringLiteral("/New.dat"));
    QVERIFY(WinFileExists(fx.editorDir(), QStringLiteral("../OBJ.DAT")));
}

QTEST_GUILESS_MAIN(TestEditorModel)
#include "test_editor_model.moc"
