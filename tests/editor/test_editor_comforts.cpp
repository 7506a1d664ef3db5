// The editor's everyday comforts in a real main window: the unsaved mark in the caption, the
// standard keys, what is remembered between runs (and a settings file that is refused), the
// zoom levels above and below 1, the overview strip, and the stage list's titles.

#include "editor_window.h"
#include "modal_answers.h"

#include "model/commands/stage_list_commands.h"
#include "ui/canvas_interaction.h"
#include "ui/editor_settings.h"
#include "ui/stage_list_box.h"
#include "ui/stage_overview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <sys/stat.h>

#include <functional>

using namespace pipoedit;

using WindowStep = std::function<void(Editor&)>;
using RunCheck = std::function<void(FrmMain&, Editor&)>;
Q_DECLARE_METATYPE(WindowStep)
Q_DECLARE_METATYPE(RunCheck)

namespace {

const QString kApp = QStringLiteral("ピポラリアマップエディタ");
const QByteArray kStage("PIPOLA-STAGE-VER_1.00\r\n10\r\nold\r\npp02.mid\r\na.bmp\r\nb.bmp\r\n6\r\nA\r\n@\r\nend\r\nbye\r\n");

QStringList recentEntries(FrmMain& w)
{
    // The list is filled as the file menu opens.
    auto* file = w.findChild<QMenu*>(QStringLiteral("mnuFile"));
    QMetaObject::invokeMethod(file, "aboutToShow");
    QStringList names;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("mnuRecent"))->actions())
        names << a->text();
    return names;
}

}  // namespace

class TestEditorComforts : public QObject {
    Q_OBJECT
private slots:
    void captionMarksUnsavedEdits();
    void standardKeysBesideTheAccessKeys_data();
    void standardKeysBesideTheAccessKeys();
    void rememberedBetweenRuns_data();
    void rememberedBetweenRuns();
    void settingsFileThatIsNotPlainIsLeftAlone_data();
    void settingsFileThatIsNotPlainIsLeftAlone();
    void settingsLinkPlantedWhileRunningIsNotWrittenThrough();
    void recentFilesKeepTheLastEightOnce();
    void zoomLevelsPlaceInTheCellUnderTheMouse_data();
    void zoomLevelsPlaceInTheCellUnderTheMouse();
    void ctrlWheelStepsThroughTheZoomLevels_data();
    void ctrlWheelStepsThroughTheZoomLevels();
    void heldScrollKeepsItsWayThroughAZoom_data();
    void heldScrollKeepsItsWayThroughAZoom();
    void centringStopsAtTheMapsCorner_data();
    void centringStopsAtTheMapsCorner();
    void overviewShowsTheStageAndMovesTheView();
    void stageListShowsTitlesAndEmptyStages();
};

void TestEditorComforts::captionMarksUnsavedEdits()
{
    Editor ed;
    ed.ticks(1);
    QCOMPARE(ed.w.windowTitle(), QStringLiteral("無題 - ") + kApp);
    ed.click({5, 5});
    ed.ticks(1);
    QCOMPARE(ed.w.windowTitle(), QStringLiteral("*無題 - ") + kApp);
    // Undone, the map is as it was: no mark.
    ed.w.document().undoStack()->undo();
    ed.ticks(1);
    QCOMPARE(ed.w.windowTitle(), QStringLiteral("無題 - ") + kApp);
    ed.w.document().undoStack()->redo();
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::type(QStringLiteral("mine.dat")));
        ed.w.cmdSave();
    }
    ed.ticks(1);
    QCOMPARE(ed.w.windowTitle(), QStringLiteral("mine.dat - ") + kApp);
    ed.click({40, 5});
    ed.ticks(1);
    QCOMPARE(ed.w.windowTitle(), QStringLiteral("*mine.dat - ") + kApp);
}

void TestEditorComforts::standardKeysBesideTheAccessKeys_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");  // keeps its access key
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("seen");  // the box the key opens; empty: the window closes
    const QString askName = kApp + QStringLiteral("|保存したいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）");
    QTest::newRow("new") << QStringLiteral("mnuNew") << QStringLiteral("新規作成(&N)") << QKeySequence(Qt::CTRL | Qt::Key_N)
                         << QStringLiteral("確認？|マップを初期化します。よろしいですか？");
    QTest::newRow("open") << QStringLiteral("mnuOpen") << QStringLiteral("マップを開く(&O)...") << QKeySequence(Qt::CTRL | Qt::Key_O)
                          << kApp + QStringLiteral("|開きたいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）");
    QTest::newRow("save") << QStringLiteral("mnuSave") << QStringLiteral("マップを上書き保存(&V)") << QKeySequence(Qt::CTRL | Qt::Key_S) << askName;
    QTest::newRow("save as") << QStringLiteral("mnuSaveAs") << QStringLiteral("マップを名前を付けて保存(&S)...")
                             << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << askName;
    QTest::newRow("quit") << QStringLiteral("mnuExit") << QStringLiteral("終了(&X)") << QKeySequence(Qt::CTRL | Qt::Key_Q) << QString();
}

void TestEditorComforts::standardKeysBesideTheAccessKeys()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QKeySequence, key);
    QFETCH(QString, seen);
    Editor ed;
    auto* a = ed.w.findChild<QAction*>(action);
    QVERIFY(a);
    QCOMPARE(a->text(), text);
    QCOMPARE(a->shortcut(), key);
    ed.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ed.w));
    ModalAnswers answers;
    QTest::keySequence(&ed.w, key);
    QCOMPARE(answers.seen, seen.isEmpty() ? QStringList() : QStringList{seen});
    QCOMPARE(ed.w.isVisible(), !seen.isEmpty());
}

void TestEditorComforts::rememberedBetweenRuns_data()
{
    QTest::addColumn<WindowStep>("change");  // in the first run
    QTest::addColumn<RunCheck>("check");  // in the next run
    QTest::newRow("grid") << WindowStep([](Editor& ed) {
        ModalAnswers answers;
        answers.then([](QWidget* w) {
            w->findChild<QCheckBox*>(QStringLiteral("chkGrid"))->setChecked(true);
            w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        ed.w.cmdConfig();
    }) << RunCheck([](FrmMain& w, Editor&) { QVERIFY(w.showGrid()); });
    QTest::newRow("zoom 4x") << WindowStep([](Editor& ed) { child<QComboBox>(&ed.w, "Combo1")->setCurrentIndex(4); })
                             << RunCheck([](FrmMain& w, Editor&) {
                                    QCOMPARE(w.cellPx(), 128);
                                    QCOMPARE(child<QComboBox>(&w, "Combo1")->currentText(), QStringLiteral("1/4"));
                                });
    QTest::newRow("zoom 1/4") << WindowStep([](Editor& ed) { child<QComboBox>(&ed.w, "Combo1")->setCurrentIndex(2); })
                              << RunCheck([](FrmMain& w, Editor&) { QCOMPARE(w.cellPx(), 8); });
    QTest::newRow("window size and place") << WindowStep([](Editor& ed) {
        ed.w.setGeometry(QRect(ed.w.geometry().topLeft() + QPoint(37, 23), ed.w.size() + QSize(120, 80)));
        QTRY_COMPARE(ed.w.width(), ed.w.minimumSizeHint().width() + 120);
    }) << RunCheck([](FrmMain& w, Editor& first) {
        QCOMPARE(w.size(), first.w.size());
        QCOMPARE(w.pos(), first.w.pos());
    });
    QTest::newRow("files opened and saved, with their folder") << WindowStep([](Editor& ed) {
        ed.fx.writeStage(QStringLiteral("a.dat"), kStage);
        QVERIFY(ed.w.openFile(QStringLiteral("a.dat")));
        ModalAnswers answers;
        answers.then(ModalAnswers::type(QStringLiteral("b.dat")));
        ed.w.cmdSaveAs();
    }) << RunCheck([](FrmMain& w, Editor& first) {
        QCOMPARE(recentEntries(w), QStringList({QStringLiteral("&1 b.dat"), QStringLiteral("&2 a.dat")}));
        QCOMPARE(w.settings().lastFolder(), QDir(first.fx.stgDir()).absolutePath());
        // A file outside the stage folders is not offered: saving it would land elsewhere.
        w.settings().addRecentFile(first.fx.gameDir() + QStringLiteral("/other.dat"));
        QCOMPARE(recentEntries(w).size(), 2);
        // A recent file opens from the menu.
        w.findChild<QAction*>(QStringLiteral("mnuRecent2"))->trigger();
        QCOMPARE(w.curFileName(), QStringLiteral("a.dat"));
        QCOMPARE(recentEntries(w).first(), QStringLiteral("&1 a.dat"));
        // One gone from the disk is said so and leaves the list.
        QFile::remove(first.fx.stgDir() + QStringLiteral("/b.dat"));
        ModalAnswers answers;
        w.findChild<QAction*>(QStringLiteral("mnuRecent2"))->trigger();
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen[0].startsWith(QStringLiteral("エラー|ファイル「b.dat」を開けませんでした。")));
        QCOMPARE(recentEntries(w), QStringList{QStringLiteral("&1 a.dat")});
    });
}

void TestEditorComforts::rememberedBetweenRuns()
{
    QFETCH(WindowStep, change);
    QFETCH(RunCheck, check);
    Editor first;
    {
        // Nothing is remembered yet: the defaults.
        QVERIFY(!first.w.showGrid());
        QCOMPARE(first.w.cellPx(), 32);
        QCOMPARE(recentEntries(first.w), QStringList());
        QVERIFY(!child<QMenu>(&first.w, "mnuRecent")->menuAction()->isEnabled());
    }
    change(first);
    first.w.close();
    QVERIFY(QFile::exists(first.config + QStringLiteral("/pipola/pipoedit.ini")));
    FrmMain next(first.fx.editorDir());
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    check(next, first);
}

void TestEditorComforts::settingsFileThatIsNotPlainIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to another file") << QStringLiteral("link");
    QTest::newRow("a pipe") << QStringLiteral("fifo");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("a file larger than settings grow") << QStringLiteral("large");
}

void TestEditorComforts::settingsFileThatIsNotPlainIsLeftAlone()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pipoedit.ini"));
    const QString target = dir.filePath(QStringLiteral("target.ini"));
    {
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("[view]\ngrid=true\n");
    }
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(target, file));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile big(file);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(EditorSettings::kMaxFileBytes + 1));
    }
    const QFileInfo before(file);
    EditorSettings settings(file);
    QVERIFY(!settings.usable());
    // The defaults, not what the link points at; a pipe does not hang the start.
    QVERIFY(!settings.showGrid());
    settings.setCellPx(64);
    QVERIFY(!settings.sync());
    QCOMPARE(settings.cellPx(), 64);  // kept for this run
    // Nothing was written, through the link or in its place.
    QCOMPARE(QFileInfo(file).isSymLink(), kind == QLatin1String("link"));
    QCOMPARE(QFileInfo(file).size(), before.size());
    QFile t(target);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("[view]\ngrid=true\n"));

    // A plain file of its own is read and written, up to the size limit itself.
    const QString full = dir.filePath(QStringLiteral("full.ini"));
    {
        QFile f(full);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray text("[view]\ngrid=true\n");
        while (text.size() < EditorSettings::kMaxFileBytes)
            text += "; " + QByteArray(std::min<qint64>(60, EditorSettings::kMaxFileBytes - text.size() - 3), 'x') + "\n";
        text.truncate(EditorSettings::kMaxFileBytes);
        QCOMPARE(f.write(text), EditorSettings::kMaxFileBytes);
    }
    EditorSettings atLimit(full);
    QVERIFY(atLimit.usable());
    QVERIFY(atLimit.showGrid());
    const QString plain = dir.filePath(QStringLiteral("plain/pipoedit.ini"));
    {
        EditorSettings fresh(plain);
        QVERIFY(fresh.usable());
        fresh.setShowGrid(true);
        fresh.setCellPx(16);
        QVERIFY(fresh.sync());
    }
    EditorSettings again(plain);
    QVERIFY(again.showGrid());
    QCOMPARE(again.cellPx(), 16);
}

void TestEditorComforts::settingsLinkPlantedWhileRunningIsNotWrittenThrough()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pipoedit.ini"));
    const QString target = dir.filePath(QStringLiteral("target.ini"));
    QVERIFY(WriteTestFile(target, "[view]\ngrid=true\n"));
    EditorSettings settings(file);
    QVERIFY(settings.usable());
    settings.setCellPx(64);
    QVERIFY(settings.sync());
    // Replaced by a link after the start: the next write is refused, and neither file changes.
    QVERIFY(QFile::remove(file));
    QVERIFY(QFile::link(target, file));
    settings.setCellPx(16);
    QVERIFY(!settings.sync());
    QVERIFY(QFileInfo(file).isSymLink());
    QFile t(target);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("[view]\ngrid=true\n"));
}

void TestEditorComforts::recentFilesKeepTheLastEightOnce()
{
    QTemporaryDir dir;
    EditorSettings settings(dir.filePath(QStringLiteral("pipoedit.ini")));
    for (int i = 1; i <= 10; ++i)
        settings.addRecentFile(dir.filePath(QStringLiteral("s%1.dat").arg(i)));
    // The same file again moves to the front instead of standing twice.
    settings.addRecentFile(dir.filePath(QStringLiteral("s5.dat")));
    settings.addRecentFile(dir.filePath(QStringLiteral("sub/../s9.dat")));
    QStringList names;
    for (const QString& f : settings.recentFiles())
        names << QFileInfo(f).fileName();
    QCOMPARE(names, QStringList({QStringLiteral("s9.dat"), QStringLiteral("s5.dat"), QStringLiteral("s10.dat"), QStringLiteral("s8.dat"),
                                 QStringLiteral("s7.dat"), QStringLiteral("s6.dat"), QStringLiteral("s4.dat"), QStringLiteral("s3.dat")}));
    QCOMPARE(settings.lastFolder(), QDir(dir.path()).absolutePath());
    // A new file pushes the oldest out for good: removing another leaves seven.
    settings.addRecentFile(dir.filePath(QStringLiteral("s11.dat")));
    QCOMPARE(settings.recentFiles().size(), 8);
    QCOMPARE(QFileInfo(settings.recentFiles().last()).fileName(), QStringLiteral("s4.dat"));
    settings.removeRecentFile(settings.recentFiles().at(2));
    QCOMPARE(settings.recentFiles().size(), 7);
    QVERIFY(!settings.recentFiles().join(QLatin1Char(' ')).contains(QStringLiteral("s5.dat")));
}

void TestEditorComforts::zoomLevelsPlaceInTheCellUnderTheMouse_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cellPx");
    QTest::addColumn<int>("rightTicks");  // ticks with "→" held first
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPoint>("cell");  // map pixels
    // The start marker stands in the map's corner (two cells high): the clicks keep off it.
    QTest::newRow("2x") << 3 << QStringLiteral("1/2") << 64 << 0 << QPoint(140, 70) << QPoint(64, 32);
    QTest::newRow("2x, the last pixel of a cell") << 3 << QStringLiteral("1/2") << 64 << 0 << QPoint(191, 127) << QPoint(64, 32);
    QTest::newRow("2x, the first of the next") << 3 << QStringLiteral("1/2") << 64 << 0 << QPoint(192, 128) << QPoint(96, 64);
    QTest::newRow("2x, scrolled one step") << 3 << QStringLiteral("1/2") << 64 << 1 << QPoint(140, 70) << QPoint(96, 32);
    QTest::newRow("4x") << 4 << QStringLiteral("1/4") << 128 << 0 << QPoint(200, 100) << QPoint(32, 0);
    QTest::newRow("4x, scrolled two steps") << 4 << QStringLiteral("1/4") << 128 << 2 << QPoint(10, 10) << QPoint(64, 0);
    QTest::newRow("1/4") << 2 << QStringLiteral("4") << 8 << 0 << QPoint(40, 70) << QPoint(160, 256);
}

void TestEditorComforts::zoomLevelsPlaceInTheCellUnderTheMouse()
{
    QFETCH(int, zoomIndex);
    QFETCH(QString, text);
    QFETCH(int, cellPx);
    QFETCH(int, rightTicks);
    QFETCH(QPoint, click);
    QFETCH(QPoint, cell);
    Editor ed;
    auto* combo = child<QComboBox>(&ed.w, "Combo1");
    QCOMPARE(combo->count(), 5);
    combo->setCurrentIndex(zoomIndex);
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(ed.w.cellPx(), cellPx);
    auto* right = child<QPushButton>(&ed.w, "Command2");
    QTest::mousePress(right, Qt::LeftButton);
    ed.ticks(rightTicks);
    QTest::mouseRelease(right, Qt::LeftButton);
    // A scroll step is one cell at any size.
    QCOMPARE(ed.w.scrollX(), -rightTicks * cellPx);
    ed.list1->setCurrentRow(1);  // B
    ed.click(click);
    QCOMPARE(FindMapObj(ed.w.map(), 0, cell.x(), cell.y()), 0);
    // Drawn at the cell's place and size: the cursor box has moved away by then.
    ed.move({-50, -50});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ed.canvas, &leave);
    ed.ticks(1);
    const QPoint at = QPoint(cell.x() * cellPx / 32 + ed.w.scrollX(), cell.y() * cellPx / 32);
    const QImage& pic = ed.canvas->picture();
    QCOMPARE(pic.pixel(at), qRgb(100, 124, 20));
    const QPoint corner = at + QPoint(cellPx - 1, cellPx - 1);
    if (pic.rect().contains(corner))
        QCOMPARE(pic.pixel(corner), qRgb(100, 124, 20));
    if (at.x() + cellPx < pic.width())
        QVERIFY(pic.pixel(at + QPoint(cellPx, 0)) != qRgb(100, 124, 20));
}

void TestEditorComforts::heldScrollKeepsItsWayThroughAZoom_data()
{
    QTest::addColumn<int>("dx");  // cells a tick, as a held scroll button gives them
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("delta");  // the Ctrl+wheel turn meanwhile
    QTest::newRow("sideways, zoomed in") << -1 << 0 << 120;
    QTest::newRow("towards the corner, zoomed in") << 1 << 0 << 120;
    QTest::newRow("down, zoomed out") << 0 << -1 << -120;
    QTest::newRow("up, zoomed out") << 0 << 1 << -120;
    QTest::newRow("both ways, zoomed in") << -1 << -1 << 120;
}

void TestEditorComforts::heldScrollKeepsItsWayThroughAZoom()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, delta);
    Editor ed;
    CanvasInteraction& view = ed.w.canvasInteraction();
    view.scrollBy(-30 * ed.w.cellPx(), -30 * ed.w.cellPx());
    view.startScroll(dx, dy);
    wheel(ed.canvas, {100, 100}, delta, Qt::ControlModifier);
    const int cellPx = ed.w.cellPx();
    QCOMPARE(cellPx, delta > 0 ? 64 : 16);
    const QPoint zoomed(ed.w.scrollX(), ed.w.scrollY());
    // Whole cells of the new size, only the way it was held.
    ed.ticks(2);
    QCOMPARE(QPoint(ed.w.scrollX(), ed.w.scrollY()), zoomed + 2 * cellPx * QPoint(dx, dy));
    view.stopScroll();
    ed.ticks(1);
    QCOMPARE(QPoint(ed.w.scrollX(), ed.w.scrollY()), zoomed + 2 * cellPx * QPoint(dx, dy));
}

void TestEditorComforts::centringStopsAtTheMapsCorner_data()
{
    QTest::addColumn<QPoint>("mapPoint");
    QTest::addColumn<QPoint>("scroll");  // where the view begins, on whole cells
    // The canvas is 320 x 240 pixels, cells of 32.
    QTest::newRow("the corner itself") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("the last point the corner still shows centred") << QPoint(160, 120) << QPoint(0, 0);
    QTest::newRow("a cell past it") << QPoint(161, 121) << QPoint(-32, -32);
    QTest::newRow("far into the map") << QPoint(1000, 600) << QPoint(-864, -480);
}

void TestEditorComforts::centringStopsAtTheMapsCorner()
{
    QFETCH(QPoint, mapPoint);
    QFETCH(QPoint, scroll);
    Editor ed;
    QCOMPARE(ed.canvas->size(), QSize(320, 240));
    ed.w.canvasInteraction().centreOn(mapPoint);
    QCOMPARE(QPoint(ed.w.scrollX(), ed.w.scrollY()), scroll);
    QVERIFY(ed.w.canvasInteraction().viewOnMap().contains(mapPoint));
}

void TestEditorComforts::ctrlWheelStepsThroughTheZoomLevels_data()
{
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("delta");  // wheel angle, 120 a notch, up is larger
    QTest::addColumn<QString>("text");
    QTest::newRow("1 up to 2x") << 0 << 120 << QStringLiteral("1/2");
    QTest::newRow("1 up two notches to 4x") << 0 << 240 << QStringLiteral("1/4");
    QTest::newRow("4x stays the largest") << 4 << 120 << QStringLiteral("1/4");
    QTest::newRow("4x down to 2x") << 4 << -120 << QStringLiteral("1/2");
    QTest::newRow("2x down three to 1/4") << 3 << -360 << QStringLiteral("4");
    QTest::newRow("1/4 stays the smallest") << 2 << -120 << QStringLiteral("4");
    QTest::newRow("1/4 up to 1/2") << 2 << 120 << QStringLiteral("2");
}

void TestEditorComforts::ctrlWheelStepsThroughTheZoomLevels()
{
    QFETCH(int, startIndex);
    QFETCH(int, delta);
    QFETCH(QString, text);
    Editor ed;
    auto* combo = child<QComboBox>(&ed.w, "Combo1");
    combo->setCurrentIndex(startIndex);
    // Far enough into the map that the view can keep the cell under the mouse at any size.
    ed.w.canvasInteraction().scrollBy(-30 * ed.w.cellPx(), -30 * ed.w.cellPx());
    // The cell under the mouse stays under it.
    const QPoint mouse(150, 100);
    auto cellUnderMouse = [&] { return QPoint((mouse.x() - ed.w.scrollX()) * 32 / ed.w.cellPx() / 32, (mouse.y() - ed.w.scrollY()) * 32 / ed.w.cellPx() / 32); };
    const QPoint before = cellUnderMouse();
    wheel(ed.canvas, mouse, delta, Qt::ControlModifier);
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(cellUnderMouse(), before);
    QCOMPARE(ed.w.scrollX() % ed.w.cellPx(), 0);
    QCOMPARE(ed.w.scrollY() % ed.w.cellPx(), 0);
}

void TestEditorComforts::overviewShowsTheStageAndMovesTheView()
{
    Editor ed;
    auto* overview = child<StageOverview>(&ed.w, "ptrOverview");
    QVERIFY(overview->isVisible());
    QCOMPARE(overview->width(), ed.canvas->width());
    // An empty stage: the strip shows forty columns and fifteen rows at the least.
    ed.w.RedrawCanvas();
    QCOMPARE(overview->extent(), QRect(0, 0, 40 * 32, 15 * 32));
    // A stage reaching column 99: the strip shows it all.
    PlaceMapObj(ed.w.map(), 0, 99 * 32, 5 * 32, 1);
    ed.w.RedrawCanvas();
    QCOMPARE(overview->extent(), QRect(0, 0, 100 * 32, 15 * 32));
    const QImage& strip = overview->picture();
    // The object's colour at its place; the view's yellow frame at the left.
    const QPoint object = overview->stripPointOf(QPoint(99 * 32 + 16, 5 * 32 + 16));
    QVERIFY(strip.pixel(object) != strip.pixel(object - QPoint(0, 8)));
    QCOMPARE(strip.pixel(overview->stripPointOf(QPoint(0, 100))), qRgb(255, 230, 0));
    // A click centres the view on the point; the view stays on whole cells.
    QTest::mouseClick(overview, Qt::LeftButton, {}, object);
    QVERIFY(ed.w.scrollX() < -2400);
    // The view's frame follows: its left and right edges where the canvas's edges now are.
    ed.w.RedrawCanvas();
    const QImage& moved = overview->picture();
    const int middle = overview->stripPointOf(QPoint(0, 100)).y();
    QCOMPARE(moved.pixel(overview->stripPointOf(QPoint(-ed.w.scrollX(), 0)).x(), middle), qRgb(255, 230, 0));
    QCOMPARE(moved.pixel(overview->stripPointOf(QPoint(-ed.w.scrollX() + 319, 0)).x(), middle), qRgb(255, 230, 0));
    QVERIFY(moved.pixel(overview->stripPointOf(QPoint(-ed.w.scrollX() + 160, 0)).x(), middle) != qRgb(255, 230, 0));
    QVERIFY(moved.pixel(0, middle) != qRgb(255, 230, 0));
    const QPoint onCanvas(99 * 32 + ed.w.scrollX(), 5 * 32 + ed.w.scrollY());
    QVERIFY2(ed.canvas->rect().contains(onCanvas), qPrintable(QStringLiteral("%1,%2").arg(onCanvas.x()).arg(onCanvas.y())));
    QCOMPARE(ed.w.scrollX() % 32, 0);
    QCOMPARE(ed.w.scrollY() % 32, 0);
    // A drag to the left edge goes back to the map's corner, and no further.
    QTest::mousePress(overview, Qt::LeftButton, {}, object);
    QMouseEvent drag(QEvent::MouseMove, QPointF(0, 2), overview->mapToGlobal(QPointF(0, 2)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &drag);
    QCOMPARE(ed.w.scrollX(), 0);
    // A move without the button does nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(object), overview->mapToGlobal(QPointF(object)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &hover);
    QCOMPARE(ed.w.scrollX(), 0);
}

void TestEditorComforts::stageListShowsTitlesAndEmptyStages()
{
    Editor ed;
    auto* stages = child<QComboBox>(&ed.w, "cmbStage");
    QCOMPARE(stages->count(), 20);
    QCOMPARE(stages->itemText(0), QStringLiteral("1"));
    QCOMPARE(StageRowText(stages, 0), QStringLiteral("1  （空）オリジナルステージ00"));
    QCOMPARE(StageRowText(stages, 19), QStringLiteral("20  （空）オリジナルステージ19"));
    ed.click({5, 5});
    QCOMPARE(StageRowText(stages, 0), QStringLiteral("1  オリジナルステージ00"));
    // Insert after the shown stage: the new one shows, with a title of its own.
    ed.w.cmdInsertStageAfter();
    QCOMPARE(ed.w.curStage(), 1);
    QCOMPARE(StageRowText(stages, 1), QStringLiteral("2  （空）オリジナルステージ01"));
    ed.click({5, 5});
    // Insert before it: the stage moves one place on.
    ed.w.cmdInsertStage();
    QCOMPARE(ed.w.curStage(), 1);
    QCOMPARE(StageRowText(stages, 2), QStringLiteral("3  オリジナルステージ01"));
    QCOMPARE(StageRowText(stages, 1), QStringLiteral("2  （空）オリジナルステージ02"));
    // A duplicate after it is named as a copy and shown.
    stages->setCurrentIndex(2);
    ed.w.cmdDuplicateStage();
    QCOMPARE(ed.w.curStage(), 3);
    QCOMPARE(StageRowText(stages, 3), QStringLiteral("4  オリジナルステージ01のコピー"));
    QCOMPARE(stages->toolTip(), StageRowText(stages, 3));
    // Undo puts the titles and marks back.
    ed.w.document().undoStack()->undo();
    QCOMPARE(StageRowText(stages, 3), QStringLiteral("4  （空）オリジナルステージ01"));
    // No stage can come after the twentieth.
    stages->setCurrentIndex(19);
    ModalAnswers answers;
    ed.w.cmdInsertStageAfter();
    QCOMPARE(answers.seen, QStringList{QStringLiteral("エラー|ステージ20の後ろには挿入できません。")});
    auto* stageMenu = ed.w.findChild<QMenu*>(QStringLiteral("mnuStage"));
    QMetaObject::invokeMethod(stageMenu, "aboutToShow");
    QVERIFY(!ed.w.findChild<QAction*>(QStringLiteral("mnuInsertStageAfter"))->isEnabled());
}

QTEST_MAIN(TestEditorComforts)
#include "test_editor_comforts.moc"
