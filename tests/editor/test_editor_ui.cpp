// The editor's windows driven as a user drives them: mouse clicks on the canvas, buttons held,
// menu commands with their message boxes answered by the test.

#include "editor_fixture.h"
#include "editor_window.h"
#include "modal_answers.h"

#include "model/map_file.h"
#include "model/small_file.h"
#include "ui/frm_about.h"
#include "ui/frm_config.h"
#include "ui/frm_help.h"
#include "ui/frm_main.h"
#include "ui/frm_property.h"
#include "ui/frm_shift.h"
#include "ui/frm_string.h"
#include "ui/map_canvas.h"
#include "ui/palette.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

#include "model/commands/paint_command.h"
#include "ui/frm_check_all.h"
#include "ui/frm_replay.h"
#include "ui/stage_check.h"
#include "ui/test_play.h"
#include "ui/work_keeper.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>

#include <sys/stat.h>

#include <functional>

using namespace pipoedit;

namespace {

const QString kApp = QStringLiteral("ピポラリアマップエディタ");
const QString kSavePrompt = kApp + QStringLiteral("|保存したいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）");
// A stage file already on disk.
const QByteArray kOldStage("PIPOLA-STAGE-VER_1.00\r\n10\r\nold\r\npp02.mid\r\na.bmp\r\nb.bmp\r\n6\r\nA\r\n@\r\nend\r\nbye\r\n");
const QString kOpenPrompt = kApp + QStringLiteral("|開きたいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）");

// Writes an executable shell script.
QString writeScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

}  // namespace

class TestEditorUi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { shared_.reset(); }

    void controlsHaveTheirNamesAndPlaces_data();
    void controlsHaveTheirNamesAndPlaces();
    void menusHaveTheirTextsInOrder();
    void controlsLeaveTheCanvasAndCaptionsVisible();
    void secondaryWindowsOpenCentred_data();
    void secondaryWindowsOpenCentred();

    void leftClickPlacesInTheCellUnderTheCursor_data();
    void leftClickPlacesInTheCellUnderTheCursor();
    void rightClickPicksOrSwitchesToErase();
    void draggingPlacesInEveryCellItCrosses();
    void canvasShowsObjectsAndTheCursorBox();
    void scrollingStopsAtTheTopLeftCorner();
    void timerRedrawsOnlyWhenSomethingChanged();

    void saveAsChecksAsksAndWrites();
    void saveAsOverwriteQuestion_data();
    void saveAsOverwriteQuestion();
    void saveAsksBeforeLosingContent_data();
    void saveAsksBeforeLosingContent();
    void saveOnExistingFileWritesWithoutAsking();
    void saveOnUntitledMapAsksEvenWhenSuchAFileExists();
    void newAndOpenCommands();

    void propertyGravityRules_data();
    void propertyGravityRules();
    void shiftDirections_data();
    void shiftDirections();
    void textImageAndDisplaySettings();
    void missingDataFilesStartWithEmptyPalettes();

    void windowGrowsAndTheCanvasTakesTheRoom();
    void wheelAndKeysScrollAndZoom();
    void zoomKeepsTheViewOnWholeCells();
    void cursorBoxGoesWhenTheMouseLeaves();
    void strokeIsOneUndoStepWithTheKeys();
    void shiftDragFillsAndCtrlDragSelectsForPaste();
    void stageMenuAsksBeforeDeletingAndKeepsTheLimit();
    void closingAsksAboutUnsavedChanges_data();
    void closingAsksAboutUnsavedChanges();
    void newAndOpenAskAboutUnsavedChanges();
    void paletteShowsPicturesAndNames();
    void nameFieldsOfferFilesAndWarn();
    void testPlayStartsTheGameAtTheShownStage();
    void stageCheckReportsTheSolversResult_data();
    void stageCheckReportsTheSolversResult();
    void stageCheckAfterACancelledOneReports();
    void checkOfEveryStageFillsItsTable();
    void testPlayFromTheCellUnderTheMouse();
    void testPlayRefusesAStageItCannotPlay_data();
    void testPlayRefusesAStageItCannotPlay();

    void openedFileChangedOnDisk_data();
    void openedFileChangedOnDisk();
    void openTellsWhyAFileIsRefused();
    void saveTellsWhereTheFileWent();
    void gameListCommandsEditTheGamesList();

    void returnInTheNameBoxTakesTheNameAtOnce_data();
    void returnInTheNameBoxTakesTheNameAtOnce();
    void helpPageListsEveryToolGestureAndKey();
    void toolBarAndRadioButtonsChooseTheSameTool();

    void screenshot();

private:
    std::unique_ptr<Editor> shared_;
};

void TestEditorUi::initTestCase()
{
    QVERIFY(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
}

void TestEditorUi::controlsHaveTheirNamesAndPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // an empty size checks the position only
    auto row = [](const char* n, QRect r) { QTest::newRow(n) << QString::fromLatin1(n) << r; };
    row("ptrDisp", {14, 7, 320, 240});
    row("optMapObj", {126, 266, 0, 0});
    row("optEnemy", {126, 280, 0, 0});
    row("optStartPos", {126, 294, 0, 0});
    row("optErase", {126, 308, 0, 0});
    row("Label4", {});
    row("List1", {14, 266, 100, 139});
    row("List2", {14, 266, 100, 139});
    row("picSample", {126, 343, 32, 32});
    row("Command6", {273, 247, 29, 26});  // begins under the canvas, ends where the cross needs
    row("Command3", {244, 273, 29, 29});
    row("Command1", {273, 273, 29, 29});
    row("Command2", {302, 273, 29, 29});
    row("Command7", {273, 302, 29, 29});
    row("Label1", {});  // right-aligned against Combo1 and cmbStage: checked with the fonts
    row("Combo1", {217, 375, 0, 0});
    row("Label3", {});
    row("cmbStage", {217, 399, 0, 0});
    row("ptrMap", {});
    row("ptrEnemy", {});
    row("ptrChr", {});
    row("ptrTmp", {});
}

void TestEditorUi::controlsHaveTheirNamesAndPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    if (!shared_)
        shared_ = std::make_unique<Editor>();  // one window for all rows
    Editor* ed = shared_.get();
    QCOMPARE(ed->w.objectName(), QStringLiteral("frmMain"));
    QVERIFY(ed->w.findChild<QTimer*>(QStringLiteral("Timer1")));
    auto* c = ed->w.findChild<QWidget*>(name);
    QVERIFY(c);
    if (place.isNull())
        return;
    QCOMPARE(c->pos(), place.topLeft());
    if (!place.size().isEmpty())
        QCOMPARE(c->size(), place.size());
}

void TestEditorUi::menusHaveTheirTextsInOrder()
{
    Editor ed;
    QStringList got;
    for (QAction* top : ed.w.menuBar()->actions()) {
        QStringList items;
        for (QAction* a : top->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        got << top->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    QCOMPARE(got, QStringList({
                      QStringLiteral("ファイル(&F): 新規作成(&N), マップを開く(&O)..., 最近使ったファイル(&R), -, "
                                     "マップを名前を付けて保存(&S)..., マップを上書き保存(&V), -, ゲームのステージ一覧に追加, "
                                     "ゲームのステージ一覧から削除, -, 終了(&X)"),
                      QStringLiteral("編集(&E): 元に戻す(&U), やり直し(&R), -, 切り取り(&T), コピー(&C), 貼り付け(&P)"),
                      QStringLiteral("ステージ(&S): 文字列イメージ(&S)..., プロパティ(&G)..., -, シフト(&H), -, "
                                     "空のステージを前に挿入(&I), 空のステージを後ろに挿入(&N), ステージを複製(&U), ステージを削除(&D)..., "
                                     "ステージを前へ移動(&E), ステージを後ろへ移動(&L), -, テストプレイ(&T), マウスの位置からテストプレイ(&R), 検証(&K)..., 全ステージを検証(&A)..."),
                      QStringLiteral("設定(&C): 表示(&V)"),
                      QStringLiteral("ヘルプ(&H): 目次(&C), -, バージョン情報(&A)..."),
                  }));
}

void TestEditorUi::controlsLeaveTheCanvasAndCaptionsVisible()
{
    Editor ed;
    // The "↑" button shows whole below the canvas's last row.
    QWidget* client = ed.canvas->parentWidget();
    QCOMPARE(client->childAt(287, 246), ed.canvas);
    QCOMPARE(client->childAt(287, 247), child<QWidget>(&ed.w, "Command6"));
    // Labels are not smaller than the desktop's smallest readable size, and their texts fit.
    QCOMPARE(child<QLabel>(&ed.w, "Label1")->geometry().right() + 1, 217);
    QCOMPARE(child<QLabel>(&ed.w, "Label1")->y(), 378);
    QCOMPARE(child<QLabel>(&ed.w, "Label3")->geometry().right() + 1, 217);
    QCOMPARE(child<QLabel>(&ed.w, "Label3")->y(), 402);
    for (const char* name : {"Label1", "Label3", "Label4"}) {
        auto* label = child<QLabel>(&ed.w, name);
        QVERIFY2(QFontInfo(label->font()).pixelSize() >= 12, name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
    }

    FrmProperty property(ed.w.map(), 0, &ed.w);
    property.show();
    auto* frame = child<QWidget>(&property, "Frame1");
    for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(c->y() >= frame->contentsRect().top(), qPrintable(c->objectName()));
    QVERIFY(frame->geometry().bottom() < child<QWidget>(&property, "Command1")->y());
}

void TestEditorUi::secondaryWindowsOpenCentred_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("text image") << QStringLiteral("frmString");
    QTest::newRow("display settings") << QStringLiteral("frmConfig");
    QTest::newRow("about box") << QStringLiteral("frmAbout");
}

void TestEditorUi::secondaryWindowsOpenCentred()
{
    QFETCH(QString, name);
    Editor ed;
    ed.w.move(0, 0);  // centring on the main window would show
    bool grid = false;
    std::unique_ptr<QDialog> dialog;
    if (name == QLatin1String("frmString"))
        dialog = std::make_unique<FrmString>(QStringLiteral("A\n@\n"), &ed.w);
    else if (name == QLatin1String("frmConfig"))
        dialog = std::make_unique<FrmConfig>(grid, &ed.w);
    else
        dialog = std::make_unique<FrmAbout>(&ed.w);
    QCOMPARE(dialog->objectName(), name);
    dialog->show();
    const QPoint off = dialog->geometry().center() - ed.w.screen()->availableGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
}

void TestEditorUi::leftClickPlacesInTheCellUnderTheCursor_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<int>("rightTicks");  // ticks with "→" held before the click
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("zoom 1") << 0 << 0 << QPoint(40, 70) << QPoint(32, 64);
    QTest::newRow("zoom 2") << 1 << 0 << QPoint(40, 70) << QPoint(64, 128);
    QTest::newRow("zoom 4") << 2 << 0 << QPoint(40, 70) << QPoint(160, 256);
    QTest::newRow("zoom 2, scrolled 3 steps") << 1 << 3 << QPoint(40, 70) << QPoint(160, 128);
    QTest::newRow("zoom 1, scrolled 2 steps") << 0 << 2 << QPoint(1, 1) << QPoint(64, 0);
}

void TestEditorUi::leftClickPlacesInTheCellUnderTheCursor()
{
    QFETCH(int, zoomIndex);
    QFETCH(int, rightTicks);
    QFETCH(QPoint, click);
    QFETCH(QPoint, cell);
    Editor ed;
    child<QComboBox>(&ed.w, "Combo1")->setCurrentIndex(zoomIndex);
    auto* right = child<QPushButton>(&ed.w, "Command2");
    QTest::mousePress(right, Qt::LeftButton);
    ed.ticks(rightTicks);
    QTest::mouseRelease(right, Qt::LeftButton);
    ed.ticks(1);

    ed.list1->setCurrentRow(1);  // B
    ed.click(click);
    QCOMPARE(FindMapObj(ed.w.map(), 0, cell.x(), cell.y()), 0);
    QCOMPARE(ed.w.map().objs[0][0].kind, 1);

    ed.tool("optEnemy");
    ed.selectEnemy("b");  // 48 high
    ed.click(click);
    QCOMPARE(FindEnemy(ed.w.map(), 0, cell.x(), cell.y(), 48), 0);
    QCOMPARE(ed.w.map().enemies[0][0].y, cell.y() - 16);

    ed.tool("optStartPos");
    ed.click(click);
    QCOMPARE(ed.w.map().startPos[0].x, cell.x());
    QCOMPARE(ed.w.map().startPos[0].y, cell.y() - 32);

    ed.tool("optErase");
    ed.click(click);
    QVERIFY(!StageHasContent(ed.w.map(), 0));
}

void TestEditorUi::rightClickPicksOrSwitchesToErase()
{
    Editor ed;
    ed.list1->setCurrentRow(2);  // C
    ed.click({5, 5});
    ed.tool("optEnemy");
    ed.selectEnemy("b");
    ed.click({100, 100});
    ed.list1->setCurrentRow(0);

    ed.click({5, 5}, Qt::RightButton);
    QVERIFY(child<QRadioButton>(&ed.w, "optMapObj")->isChecked());
    QVERIFY(!ed.list1->isHidden() && ed.list2->isHidden());
    QCOMPARE(ed.list1->currentItem()->text(), QStringLiteral("C"));

    ed.click({100, 100}, Qt::RightButton);
    QVERIFY(child<QRadioButton>(&ed.w, "optEnemy")->isChecked());
    QCOMPARE(ed.list2->currentItem()->text(), QStringLiteral("b"));

    ed.click({200, 200}, Qt::RightButton);
    QVERIFY(child<QRadioButton>(&ed.w, "optErase")->isChecked());
    QVERIFY(ed.list1->isHidden() && ed.list2->isHidden());

    // Erasing follows the height of the enemy kind selected in the palette.
    ed.selectEnemy("a");
    ed.click({100, 100});
    QVERIFY(StageHasContent(ed.w.map(), 0));
    ed.click({5, 5});
    ed.selectEnemy("b");
    ed.click({100, 100});
    QVERIFY(!StageHasContent(ed.w.map(), 0));
}

void TestEditorUi::draggingPlacesInEveryCellItCrosses()
{
    Editor ed;
    QTest::mousePress(ed.canvas, Qt::LeftButton, {}, {5, 5});
    ed.move({40, 5}, Qt::LeftButton);
    ed.move({70, 5}, Qt::LeftButton);
    // Beyond the canvas's edge nothing is placed, not even in a cell left of the map.
    ed.move({-20, 5}, Qt::LeftButton);
    ed.move({330, 5}, Qt::LeftButton);
    QTest::mouseRelease(ed.canvas, Qt::LeftButton, {}, {70, 5});
    ed.move({200, 5});
    const EditorMap& m = ed.w.map();
    QCOMPARE(FindMapObj(m, 0, 0, 0), 0);
    QCOMPARE(FindMapObj(m, 0, 32, 0), 1);
    QCOMPARE(FindMapObj(m, 0, 64, 0), 2);
    QCOMPARE(m.objs[0][3].kind, -1);
}

void TestEditorUi::canvasShowsObjectsAndTheCursorBox()
{
    Editor ed;
    child<QComboBox>(&ed.w, "Combo1")->setCurrentIndex(1);  // zoom 2: 16-pixel cells
    ed.list1->setCurrentRow(1);  // B: chip cell (32, 0), the darker shade
    ed.click({20, 20});
    ed.move({200, 100});
    ed.ticks(1);
    const QImage& pic = ed.canvas->picture();
    QCOMPARE(pic.pixel(20, 20), qRgb(100, 124, 20));  // B drawn at half size in the cell (16, 16)
    QCOMPARE(pic.pixel(200, 100), qRgb(0, 0, 255));  // black inverted against blue
    QCOMPARE(pic.pixel(192 + 15, 96 + 15), qRgb(0, 0, 255));
    QCOMPARE(pic.pixel(192 + 16, 96), qRgb(0, 0, 0));
    // The start marker: chr.bmp's (0, 64) 32 x 64 at (0, -32) halved.
    QCOMPARE(pic.pixel(0, 0), qRgb(40, 200, 240));
}

void TestEditorUi::scrollingStopsAtTheTopLeftCorner()
{
    Editor ed;
    auto* up = child<QPushButton>(&ed.w, "Command6");
    auto* left = child<QPushButton>(&ed.w, "Command3");
    auto* right = child<QPushButton>(&ed.w, "Command2");
    auto* down = child<QPushButton>(&ed.w, "Command7");
    ed.ticks(1);
    QVERIFY(!up->isEnabled() && !left->isEnabled());

    QTest::mousePress(right, Qt::LeftButton);
    ed.ticks(5);
    QTest::mouseRelease(right, Qt::LeftButton);
    QCOMPARE(ed.w.scrollX(), -160);
    QTest::mousePress(down, Qt::LeftButton);
    ed.ticks(2);
    QTest::mouseRelease(down, Qt::LeftButton);
    ed.ticks(3);
    QCOMPARE(ed.w.scrollY(), -64);
    QVERIFY(up->isEnabled() && left->isEnabled());

    QTest::mousePress(left, Qt::LeftButton);
    ed.ticks(20);
    QCOMPARE(ed.w.scrollX(), 0);
    QVERIFY(!left->isEnabled());
    ed.ticks(1);
    QCOMPARE(ed.w.scrollY(), -64);

    QTest::mouseClick(child<QPushButton>(&ed.w, "Command1"), Qt::LeftButton);
    ed.ticks(1);
    QCOMPARE(ed.w.scrollY(), 0);

    QTest::mousePress(down, Qt::LeftButton);
    ed.ticks(2);
    QTest::mouseRelease(down, Qt::LeftButton);
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(4);
    QCOMPARE(ed.w.curStage(), 4);
    QCOMPARE(ed.w.scrollY(), 0);
}

void TestEditorUi::timerRedrawsOnlyWhenSomethingChanged()
{
    Editor ed;
    auto* timer = ed.w.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QVERIFY(timer->interval() >= 10 && timer->interval() <= 17);
    ed.ticks(1);
    QCOMPARE(ed.w.windowTitle(), QStringLiteral("無題 - ") + kApp);
    const int before = ed.w.redrawCount();
    ed.ticks(5);
    QCOMPARE(ed.w.redrawCount(), before);
    ed.move({50, 50});
    ed.ticks(3);
    QCOMPARE(ed.w.redrawCount(), before + 1);
}

void TestEditorUi::saveAsChecksAsksAndWrites()
{
    Editor ed;
    ed.click({5, 5});
    // The checks look at the stage being edited only.
    ed.w.map().stages[0].gravity = 9;
    {
        ModalAnswers answers;
        ed.w.cmdSaveAs();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("エラー|重力の指定が不正です。")});
    }
    ed.w.map().stages[0].gravity = 6;
    ed.w.map().stages[0].title = QStringLiteral("two words");
    {
        ModalAnswers answers;
        ed.w.cmdSaveAs();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("エラー|ステージタイトルの指定が不正です。")});
    }
    ed.w.map().stages[0].title = QStringLiteral("one");
    {
        // Cancelling the name prompt writes nothing.
        ModalAnswers answers;
        answers.then(ModalAnswers::close());
        ed.w.cmdSaveAs();
        QCOMPARE(answers.seen, QStringList{kSavePrompt});
        QVERIFY(QDir(ed.fx.stgDir()).isEmpty());
    }
    {
        // Save on an untitled map asks for a name as Save As does.
        ModalAnswers answers;
        answers.then(ModalAnswers::type(QStringLiteral("mine.dat")));
        ed.w.cmdSave();
        QCOMPARE(answers.seen, QStringList{kSavePrompt});
    }
    QCOMPARE(ed.fx.readStage(QStringLiteral("mine.dat")), MapFileBytes(ed.w.map(), ed.w.kinds()));
    QCOMPARE(ed.w.curFileName(), QStringLiteral("mine.dat"));
    ed.ticks(1);
    QCOMPARE(ed.w.windowTitle(), QStringLiteral("mine.dat - ") + kApp);
}

void TestEditorUi::saveAsOverwriteQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the old file") << false;
    QTest::newRow("Yes replaces it") << true;
}

void TestEditorUi::saveAsOverwriteQuestion()
{
    QFETCH(bool, yes);
    Editor ed;
    ed.fx.writeStage(QStringLiteral("def.dat"), "old");
    ed.click({5, 5});
    ModalAnswers answers;
    answers.then(ModalAnswers::type(QStringLiteral("DEF.dat")))
        .then(ModalAnswers::button(yes ? QMessageBox::Yes : QMessageBox::No));
    ed.w.cmdSaveAs();
    QCOMPARE(answers.seen, QStringList({kSavePrompt, QStringLiteral("確認？|既にファイルは存在します。上書きしますか？")}));
    // A name typed in another case replaces the file that is there, as on Windows.
    QCOMPARE(QDir(ed.fx.stgDir()).entryList(QDir::Files), QStringList{QStringLiteral("def.dat")});
    QCOMPARE(ed.fx.readStage(QStringLiteral("def.dat")) == "old", !yes);
}

void TestEditorUi::saveAsksBeforeLosingContent_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No cancels") << false;
    QTest::newRow("Yes saves") << true;
}

void TestEditorUi::saveAsksBeforeLosingContent()
{
    QFETCH(bool, yes);
    Editor ed;
    PlaceMapObj(ed.w.map(), 0, 0, 0, 0);
    PlaceMapObj(ed.w.map(), 2, 0, 0, 0);
    ModalAnswers answers;
    answers.then(ModalAnswers::type(QStringLiteral("a.dat"))).then(ModalAnswers::button(yes ? QMessageBox::Yes : QMessageBox::No));
    ed.w.cmdSaveAs();
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen[1].startsWith(QStringLiteral("確認？|")), qPrintable(answers.seen[1]));
    QVERIFY(answers.seen[1].contains(QStringLiteral("ステージ3は、前にある空のステージ2で保存が終わるため保存されません。")));
    QVERIFY(answers.seen[1].endsWith(QStringLiteral("このまま保存しますか？")));
    QCOMPARE(QFile::exists(ed.fx.stgDir() + QStringLiteral("/a.dat")), yes);
}

void TestEditorUi::saveOnExistingFileWritesWithoutAsking()
{
    Editor ed;
    ed.fx.writeStage(QStringLiteral("s.dat"), kOldStage);
    ed.w.openFile(QStringLiteral("s.dat"));
    ed.click({5, 5});
    ed.w.map().stages[0].gravity = 9;  // not checked by a plain save
    ModalAnswers answers;
    ed.w.cmdSave();
    QCOMPARE(answers.seen, QStringList());
    QCOMPARE(ed.fx.readStage(QStringLiteral("s.dat")), MapFileBytes(ed.w.map(), ed.w.kinds()));
}

void TestEditorUi::saveOnUntitledMapAsksEvenWhenSuchAFileExists()
{
    Editor ed;
    ed.fx.writeStage(QStringLiteral("無題"), kOldStage);
    ed.click({5, 5});
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::close());
        ed.w.cmdSave();
        QCOMPARE(answers.seen, QStringList{kSavePrompt});
    }
    QCOMPARE(ed.fx.readStage(QStringLiteral("無題")), kOldStage);
    // Once opened under that name, Save writes it as any other.
    ed.w.openFile(QStringLiteral("無題"));
    ed.click({5, 5});
    ModalAnswers answers;
    ed.w.cmdSave();
    QCOMPARE(answers.seen, QStringList());
    QCOMPARE(ed.fx.readStage(QStringLiteral("無題")), MapFileBytes(ed.w.map(), ed.w.kinds()));
}

void TestEditorUi::newAndOpenCommands()
{
    Editor ed;
    const QByteArray file = "PIPOLA-STAGE-VER_1.00\r\n4\r\nt\r\nm.mid\r\nu.bmp\r\nl.bmp\r\n5\r\nAB\r\n@\r\nend\r\nbye\r\n";
    ed.fx.writeStage(QStringLiteral("open.dat"), file);
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::type(QStringLiteral("OPEN.DAT")));
        ed.w.cmdOpen();
        QCOMPARE(answers.seen, QStringList{kOpenPrompt});
    }
    QCOMPARE(ed.w.curFileName(), QStringLiteral("OPEN.DAT"));
    QCOMPARE(ed.w.map().mapHeader.lives, 4);
    QCOMPARE(FindMapObj(ed.w.map(), 0, 32, 0), 1);
    {
        // A file that is not there is reported and the map stays.
        ModalAnswers answers;
        answers.then(ModalAnswers::type(QStringLiteral("none.dat"))).then(ModalAnswers::button(QMessageBox::Ok));
        ed.w.cmdOpen();
        QCOMPARE(answers.seen.value(1), QStringLiteral("エラー|ファイル「none.dat」を開けませんでした。\nファイルが見つかりません。"));
        QCOMPARE(ed.w.map().mapHeader.lives, 4);
    }
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::button(QMessageBox::No));
        ed.w.cmdNew();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("確認？|マップを初期化します。よろしいですか？")});
        QVERIFY(StageHasContent(ed.w.map(), 0));
    }
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::button(QMessageBox::Yes));
        ed.w.cmdNew();
        QVERIFY(!StageHasContent(ed.w.map(), 0));
        QCOMPARE(ed.w.curFileName(), QStringLiteral("無題"));
        QCOMPARE(ed.w.map().mapHeader.lives, 10);
    }
}

void TestEditorUi::propertyGravityRules_data()
{
    QTest::addColumn<int>("gravity");
    QTest::addColumn<int>("shown");  // cmbG's index on opening
    QTest::addColumn<int>("choose");  // index chosen before "&OK", -1 for none
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("stored");
    QTest::newRow("gravity 0, no choice") << 0 << 0 << -1 << true << 0;
    QTest::newRow("gravity 0, 7 chosen") << 0 << 0 << 3 << false << 7;
    QTest::newRow("gravity 9 kept") << 9 << 0 << -1 << false << 9;
    QTest::newRow("gravity 6 shown") << 6 << 2 << -1 << false << 6;
    QTest::newRow("gravity 6, 5 chosen") << 6 << 2 << 1 << false << 5;
}

void TestEditorUi::propertyGravityRules()
{
    QFETCH(int, gravity);
    QFETCH(int, shown);
    QFETCH(int, choose);
    QFETCH(bool, refused);
    QFETCH(int, stored);
    Editor ed;
    ed.w.map().stages[3].gravity = gravity;
    ed.w.map().mapHeader.lives = 7;
    FrmProperty dialog(ed.w.map(), 3, &ed.w);
    dialog.show();
    auto* cmbG = child<QComboBox>(&dialog, "cmbG");
    QCOMPARE(cmbG->currentText(), shown == 0 ? QStringLiteral("(重力)") : QString::number(shown + 4));
    QCOMPARE(child<QComboBox>(&dialog, "cmbLeft")->currentText(), QStringLiteral("7"));
    QCOMPARE(child<QLineEdit>(&dialog, "Text1")->text(), QStringLiteral("オリジナルステージ03"));
    if (choose >= 0)
        cmbG->setCurrentIndex(choose);
    child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("renamed"));
    child<QComboBox>(&dialog, "cmbLeft")->setCurrentIndex(2);
    ModalAnswers answers;
    dialog.ok();
    QCOMPARE(answers.seen, refused ? QStringList{QStringLiteral("エラー|重力が選択されていません。")} : QStringList());
    QCOMPARE(dialog.isVisible(), refused);
    QCOMPARE(ed.w.map().stages[3].gravity, stored);
    QCOMPARE(ed.w.map().stages[3].title, refused ? QStringLiteral("オリジナルステージ03") : QStringLiteral("renamed"));
    QCOMPARE(ed.w.map().mapHeader.lives, refused ? 7 : 3);
}

void TestEditorUi::shiftDirections_data()
{
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QPoint>("moved");  // pixels after two ticks
    QTest::newRow("↑ moves the stage down") << QList<int>{0} << QPoint(0, 64);
    QTest::newRow("← moves it right") << QList<int>{1} << QPoint(64, 0);
    QTest::newRow("↓ moves it up") << QList<int>{2} << QPoint(0, -64);
    QTest::newRow("→ moves it left") << QList<int>{3} << QPoint(-64, 0);
    QTest::newRow("↑ and → together") << QList<int>{0, 3} << QPoint(-64, 64);
}

void TestEditorUi::shiftDirections()
{
    QFETCH(QList<int>, held);
    QFETCH(QPoint, moved);
    Editor ed;
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(1);
    PlaceMapObj(ed.w.map(), 1, 64, 64, 0);
    PlaceEnemy(ed.w.map(), 1, 96, 96, 1, 48);
    ed.w.map().startPos[1] = {32, 0};
    ed.w.cmdShift();
    auto* shift = child<FrmShift>(&ed.w, "frmShift");
    QVERIFY(shift->isVisible());
    QCOMPARE(shift->x(), ed.w.x() + ed.w.frameGeometry().width());
    QCOMPARE(shift->timer()->interval(), 150);
    QList<QPushButton*> buttons = shift->findChildren<QPushButton*>(QStringLiteral("cmdShift"));
    QCOMPARE(buttons.size(), 4);
    int tickTimer = -1;
    for (int i : held) {
        QTest::mousePress(buttons[i], Qt::LeftButton);
        // A second button joins the running tick; it does not start it over.
        if (tickTimer != -1)
            QCOMPARE(shift->timer()->timerId(), tickTimer);
        tickTimer = shift->timer()->timerId();
    }
    QVERIFY(shift->timer()->isActive());
    shift->tick();
    shift->tick();
    for (int i : held)
        QTest::mouseRelease(buttons[i], Qt::LeftButton);
    shift->tick();
    const EditorMap& m = ed.w.map();
    QCOMPARE(QPoint(m.objs[1][0].x, m.objs[1][0].y), QPoint(64, 64) + moved);
    QCOMPARE(QPoint(m.enemies[1][0].x, m.enemies[1][0].y), QPoint(96, 80) + moved);
    QCOMPARE(QPoint(m.startPos[1].x, m.startPos[1].y), QPoint(32, 0) + moved);
    QVERIFY(!StageHasContent(m, 0));
}

void TestEditorUi::textImageAndDisplaySettings()
{
    Editor ed;
    {
        ModalAnswers answers;
        ed.w.cmdTextImage();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("エラー|このステージはオブジェクトを含んでいません。")});
    }
    ed.click({40, 5});
    QString shown;
    {
        ModalAnswers answers;
        answers.then([&shown](QWidget* w) {
            shown = w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            ModalAnswers::close()(w);
        });
        ed.w.cmdTextImage();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("文字列イメージ|")});
    }
    QCOMPARE(shown, QStringLiteral(" A\n* \n@\n"));

    // The grid shows at the next redraw after the display settings' OK.
    ed.w.RedrawCanvas();
    QCOMPARE(ed.canvas->picture().pixel(64, 100), qRgb(0, 0, 0));
    {
        ModalAnswers answers;
        answers.then([](QWidget* w) {
            auto* check = w->findChild<QCheckBox*>(QStringLiteral("chkGrid"));
            QVERIFY(!check->isChecked());
            check->setChecked(true);
            w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        ed.w.cmdConfig();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("表示設定|")});
    }
    QVERIFY(ed.w.showGrid());
    ed.ticks(1);
    QVERIFY(ed.canvas->picture().pixel(64, 100) != qRgb(0, 0, 0));
    QVERIFY(ed.canvas->picture().pixel(100, 64) != qRgb(0, 0, 0));
    QCOMPARE(ed.canvas->picture().pixel(100, 100), qRgb(0, 0, 0));
}

void TestEditorUi::missingDataFilesStartWithEmptyPalettes()
{
    Editor ed(false);
    QCOMPARE(ed.w.missingFiles(), QStringList({QStringLiteral("..\\bmp\\chip.bmp"), QStringLiteral("..\\bmp\\enemy.bmp"),
                                               QStringLiteral("..\\bmp\\chr.bmp"), QStringLiteral("..\\obj.dat"),
                                               QStringLiteral("..\\enemy.dat")}));
    QCOMPARE(ed.list1->count(), 0);
    QCOMPARE(ed.list2->count(), 0);
    ModalAnswers answers;
    ed.w.reportMissingFiles();
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY(answers.seen[0].startsWith(QStringLiteral("エラー|")));
    QVERIFY(answers.seen[0].contains(QStringLiteral("..\\obj.dat")));
    // With empty palettes the tools place nothing and the canvas still draws.
    ed.click({5, 5});
    ed.tool("optEnemy");
    ed.click({5, 5});
    ed.ticks(2);
    QVERIFY(!StageHasContent(ed.w.map(), 0));
}

void TestEditorUi::windowGrowsAndTheCanvasTakesTheRoom()
{
    Editor ed;
    const QSize start = ed.w.size();
    QCOMPARE(ed.canvas->size(), QSize(320, 240));
    QCOMPARE(ed.w.minimumSizeHint().expandedTo(ed.w.minimumSize()), start);
    ed.w.resize(start + QSize(300, 150));
    // The canvas takes the extra width and two thirds of the extra height; the palettes take a
    // third of each.
    QTRY_COMPARE(ed.canvas->size(), QSize(620, 340));
    QCOMPARE(ed.canvas->pos(), QPoint(14, 7));
    QCOMPARE(ed.list1->geometry(), QRect(14, 266 + 100, 200, 189));
    QCOMPARE(ed.list2->geometry(), ed.list1->geometry());
    // The controls below keep their distance to the canvas's bottom edge; those right of the
    // palettes move over with its right edge.
    QCOMPARE(child<QWidget>(&ed.w, "Label4")->pos(), QPoint(14, 250 + 100));
    QCOMPARE(child<QWidget>(&ed.w, "cmbStage")->pos(), QPoint(217 + 100, 399 + 100));
    QCOMPARE(child<QWidget>(&ed.w, "Command6")->pos(), QPoint(273 + 100, 247 + 100));
    QCOMPARE(child<QWidget>(&ed.w, "optMapObj")->pos(), QPoint(126 + 100, 266 + 100));
    // More of the map shows: column 15 and row 10 are on the canvas now.
    PlaceMapObj(ed.w.map(), 0, 32 * 15, 32 * 10, 1);
    ed.w.RedrawCanvas();
    QCOMPARE(ed.canvas->picture().size(), QSize(620, 340));
    QCOMPARE(ed.canvas->picture().pixel(32 * 15 + 5, 32 * 10 + 5), qRgb(100, 124, 20));
    // A very wide window widens the palettes by 160 pixels at the most.
    ed.w.resize(start + QSize(900, 0));
    QTRY_COMPARE(ed.canvas->width(), 1220);
    QCOMPARE(ed.list1->size(), QSize(260, 139));
    ed.w.showMaximized();
    QTRY_VERIFY(ed.canvas->width() > 620);
}

void TestEditorUi::wheelAndKeysScrollAndZoom()
{
    Editor ed;
    wheel(ed.canvas, {100, 100}, -120);  // one notch towards the user's hand: down
    QCOMPARE(ed.w.scrollY(), -64);
    wheel(ed.canvas, {100, 100}, -120, Qt::ShiftModifier);
    QCOMPARE(ed.w.scrollX(), -64);
    QCOMPARE(ed.w.scrollY(), -64);  // sideways only
    wheel(ed.canvas, {100, 100}, 360);  // up stops at the top edge
    QCOMPARE(ed.w.scrollY(), 0);

    ed.canvas->setFocus();
    QTest::keyClick(ed.canvas, Qt::Key_Right);
    QCOMPARE(ed.w.scrollX(), -96);
    QTest::keyClick(ed.canvas, Qt::Key_Down);
    QTest::keyClick(ed.canvas, Qt::Key_Down);
    QCOMPARE(ed.w.scrollY(), -64);
    QTest::keyClick(ed.canvas, Qt::Key_Up);
    QCOMPARE(ed.w.scrollY(), -32);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(ed.canvas, Qt::Key_Right);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(ed.canvas, Qt::Key_Down);
    QCOMPARE(QPoint(ed.w.scrollX(), ed.w.scrollY()), QPoint(-320, -320));

    // Ctrl+wheel zooms out and in around the cell under the mouse: at zoom 1 the mouse at
    // (100, 100) is over map point (420, 420), in cell (13, 13).
    const QPoint mouse(100, 100);
    auto cellUnderMouse = [&] {
        return QPoint((mouse.x() - ed.w.scrollX()) * ed.w.zoom() / 32, (mouse.y() - ed.w.scrollY()) * ed.w.zoom() / 32);
    };
    QCOMPARE(cellUnderMouse(), QPoint(13, 13));
    wheel(ed.canvas, mouse, -120, Qt::ControlModifier);
    QCOMPARE(ed.w.zoom(), 2);
    QCOMPARE(child<QComboBox>(&ed.w, "Combo1")->currentText(), QStringLiteral("2"));
    QCOMPARE(cellUnderMouse(), QPoint(13, 13));
    wheel(ed.canvas, mouse, -120, Qt::ControlModifier);
    QCOMPARE(ed.w.zoom(), 4);
    QCOMPARE(cellUnderMouse(), QPoint(13, 13));
    wheel(ed.canvas, mouse, 240, Qt::ControlModifier);
    QCOMPARE(ed.w.zoom(), 1);
    QCOMPARE(cellUnderMouse(), QPoint(13, 13));
    QCOMPARE(ed.w.scrollX() % 32, 0);
    QCOMPARE(ed.w.scrollY() % 32, 0);
}

void TestEditorUi::zoomKeepsTheViewOnWholeCells()
{
    Editor ed;
    auto* combo = child<QComboBox>(&ed.w, "Combo1");
    combo->setCurrentIndex(2);  // zoom 4: 8-pixel cells
    auto* right = child<QPushButton>(&ed.w, "Command2");
    QTest::mousePress(right, Qt::LeftButton);
    ed.ticks(3);
    QTest::mouseRelease(right, Qt::LeftButton);
    QCOMPARE(ed.w.scrollX(), -24);  // three cells: column 3 at the left edge
    combo->setCurrentIndex(0);
    // Column 3 is still the first whole column, now 32 pixels wide.
    QCOMPARE(ed.w.scrollX(), -96);
    ed.w.map().objs[0][0] = {96, 0, 1};
    child<QRadioButton>(&ed.w, "optErase")->setChecked(true);
    ed.move({5, 40});
    ed.ticks(1);
    const QImage& pic = ed.canvas->picture();
    QCOMPARE(pic.pixel(0, 5), qRgb(100, 124, 20));  // the object fills the first cell...
    QCOMPARE(pic.pixel(31, 5), qRgb(100, 124, 20));
    // ...and the cursor box lies on the cell under the mouse, not across two.
    QCOMPARE(pic.pixel(0, 32), qRgb(0, 0, 255));
    QCOMPARE(pic.pixel(31, 63), qRgb(0, 0, 255));
    QCOMPARE(pic.pixel(32, 40), qRgb(0, 0, 0));
}

void TestEditorUi::cursorBoxGoesWhenTheMouseLeaves()
{
    Editor ed;
    ed.move({50, 50});
    ed.ticks(1);
    QCOMPARE(ed.canvas->picture().pixel(50, 50), qRgb(0, 0, 255));
    QVERIFY(child<QLabel>(&ed.w, "lblCell")->text().contains(QStringLiteral("列 1")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ed.canvas, &leave);
    ed.ticks(1);
    QCOMPARE(ed.canvas->picture().pixel(50, 50), qRgb(0, 0, 0));
    QVERIFY(child<QLabel>(&ed.w, "lblCell")->text().isEmpty());
}

void TestEditorUi::strokeIsOneUndoStepWithTheKeys()
{
    Editor ed;
    ed.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ed.w));
    // An earlier step, on stage 2.
    const StageContent earlier = TakeContent(ed.w.map(), 1);
    PlaceMapObj(ed.w.map(), 1, 0, 0, 0);
    ed.w.document().push(new PaintCommand(ed.w.document(), 1, earlier, {}));
    ed.w.document().markSaved();
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(0);
    const QByteArray empty = MapFileBytes(ed.w.map(), ed.w.kinds());
    // A fast drag: the press and one move four cells away.
    QTest::mousePress(ed.canvas, Qt::LeftButton, {}, {5, 5});
    ed.move({5 + 4 * 32, 5}, Qt::LeftButton);
    // Undo waits for the stroke to end, so that the stroke is whole in the history.
    QTest::keyClick(&ed.w, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(StageHasContent(ed.w.map(), 1));
    QTest::mouseRelease(ed.canvas, Qt::LeftButton, {}, {5 + 4 * 32, 5});
    for (int c = 0; c <= 4; ++c)
        QVERIFY(FindMapObj(ed.w.map(), 0, 32 * c, 0) >= 0);
    const QByteArray drawn = MapFileBytes(ed.w.map(), ed.w.kinds());
    QVERIFY(ed.w.isModified());
    auto* undo = child<QAction>(&ed.w, "mnuUndo");
    QCOMPARE(undo->text(), QStringLiteral("元に戻す(&U) オブジェクトの配置"));

    QTest::keyClick(&ed.w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MapFileBytes(ed.w.map(), ed.w.kinds()), empty);
    QVERIFY(!ed.w.isModified());
    QTest::keyClick(&ed.w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(MapFileBytes(ed.w.map(), ed.w.kinds()), drawn);
    QTest::keyClick(&ed.w, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&ed.w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(MapFileBytes(ed.w.map(), ed.w.kinds()), drawn);

    // Undoing an edit of another stage shows that stage.
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(3);
    QTest::keyClick(&ed.w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ed.w.curStage(), 0);
}

void TestEditorUi::shiftDragFillsAndCtrlDragSelectsForPaste()
{
    Editor ed;
    ed.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ed.w));
    ed.list1->setCurrentRow(2);  // C
    QTest::mousePress(ed.canvas, Qt::LeftButton, Qt::ShiftModifier, {5, 5});
    ed.move({70, 40}, Qt::LeftButton);
    QVERIFY(!StageHasContent(ed.w.map(), 0));  // shown while dragging, placed at the release
    QTest::mouseRelease(ed.canvas, Qt::LeftButton, Qt::ShiftModifier, {70, 40});
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 2; ++c)
            QVERIFY(FindMapObj(ed.w.map(), 0, 32 * c, 32 * r) >= 0);
    QCOMPARE(ed.w.document().undoStack()->count(), 1);

    // Select the top-left two cells, copy, paste with the mouse over cell (5, 4).
    QTest::mousePress(ed.canvas, Qt::LeftButton, Qt::ControlModifier, {5, 5});
    ed.move({40, 5}, Qt::LeftButton);
    QTest::mouseRelease(ed.canvas, Qt::LeftButton, Qt::ControlModifier, {40, 5});
    QCOMPARE(ed.w.selection(), std::optional<QRect>(QRect(0, 0, 2, 1)));
    QTest::keyClick(&ed.w, Qt::Key_C, Qt::ControlModifier);
    ed.move({5 * 32 + 3, 4 * 32 + 3});
    QTest::keyClick(&ed.w, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(FindMapObj(ed.w.map(), 0, 5 * 32, 4 * 32) >= 0);
    QVERIFY(FindMapObj(ed.w.map(), 0, 6 * 32, 4 * 32) >= 0);
    QVERIFY(FindMapObj(ed.w.map(), 0, 7 * 32, 4 * 32) < 0);
    // Cut empties the pasted cells (the selection follows the paste).
    QTest::keyClick(&ed.w, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(FindMapObj(ed.w.map(), 0, 5 * 32, 4 * 32) < 0);
    QCOMPARE(ed.w.document().undoStack()->count(), 3);
}

void TestEditorUi::stageMenuAsksBeforeDeletingAndKeepsTheLimit()
{
    Editor ed;
    EditorMap& m = ed.w.map();
    PlaceMapObj(m, 0, 0, 0, 0);
    PlaceMapObj(m, 1, 0, 0, 1);
    m.stages[1].title = QStringLiteral("second");
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(1);
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::button(QMessageBox::No));
        child<QAction>(&ed.w, "mnuDeleteStage")->trigger();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("確認？|ステージ2を削除します。よろしいですか？")});
        QCOMPARE(m.stages[1].title, QStringLiteral("second"));
    }
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::button(QMessageBox::Yes));
        child<QAction>(&ed.w, "mnuDeleteStage")->trigger();
        QVERIFY(!StageHasContent(m, 1));
    }
    // Moving the first stage later shows it at its new place; undo brings both back.
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(0);
    child<QAction>(&ed.w, "mnuStageLater")->trigger();
    QCOMPARE(ed.w.curStage(), 1);
    QVERIFY(StageHasContent(m, 1) && !StageHasContent(m, 0));
    ed.w.document().undoStack()->undo();
    ed.w.document().undoStack()->undo();
    QCOMPARE(m.stages[1].title, QStringLiteral("second"));
    QCOMPARE(ed.w.curStage(), 1);
    // With the 20th stage in use, nothing is added and the user is told.
    PlaceMapObj(m, 19, 0, 0, 0);
    const int steps = ed.w.document().undoStack()->count();
    ModalAnswers answers;
    child<QAction>(&ed.w, "mnuInsertStage")->trigger();
    child<QAction>(&ed.w, "mnuDuplicateStage")->trigger();
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY(answers.seen[0].startsWith(QStringLiteral("エラー|ステージ20")));
    QCOMPARE(ed.w.document().undoStack()->count(), steps);
}

void TestEditorUi::closingAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("unchanged map: no question") << false << false << 0 << true << false;
    QTest::newRow("Yes saves and closes") << true << false << int(QMessageBox::Yes) << true << true;
    QTest::newRow("No closes without saving") << true << true << int(QMessageBox::No) << true << false;
    QTest::newRow("Cancel keeps the window and the map") << true << true << int(QMessageBox::Cancel) << false << false;
}

void TestEditorUi::closingAsksAboutUnsavedChanges()
{
    QFETCH(bool, edited);
    QFETCH(bool, byMenu);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Editor ed;
    ed.fx.writeStage(QStringLiteral("s.dat"), kOldStage);
    ed.w.openFile(QStringLiteral("s.dat"));
    if (edited)
        ed.click({100, 5});
    ModalAnswers answers;
    if (answer)
        answers.then(ModalAnswers::button(QMessageBox::StandardButton(answer)));
    if (byMenu)
        child<QAction>(&ed.w, "mnuExit")->trigger();
    else
        ed.w.close();
    QCOMPARE(answers.seen, edited ? QStringList{QStringLiteral("確認？|変更を保存しますか？")} : QStringList());
    QCOMPARE(!ed.w.isVisible(), closed);
    QCOMPARE(ed.fx.readStage(QStringLiteral("s.dat")) != kOldStage, saved);
    QCOMPARE(StageHasContent(ed.w.map(), 0), true);
    QCOMPARE(ed.w.isModified(), edited && !saved);
}

void TestEditorUi::newAndOpenAskAboutUnsavedChanges()
{
    Editor ed;
    ed.fx.writeStage(QStringLiteral("other.dat"), kOldStage);
    ed.click({5, 5});
    {
        // Open: the name first, then the question; Cancel keeps the map.
        ModalAnswers answers;
        answers.then(ModalAnswers::type(QStringLiteral("other.dat"))).then(ModalAnswers::button(QMessageBox::Cancel));
        ed.w.cmdOpen();
        QCOMPARE(answers.seen, QStringList({kOpenPrompt, QStringLiteral("確認？|変更を保存しますか？")}));
        QCOMPARE(ed.w.curFileName(), QStringLiteral("無題"));
    }
    {
        ModalAnswers answers;
        answers.then(ModalAnswers::button(QMessageBox::Yes)).then(ModalAnswers::button(QMessageBox::No));
        ed.w.cmdNew();
        QCOMPARE(answers.seen, QStringList({QStringLiteral("確認？|マップを初期化します。よろしいですか？"),
                                            QStringLiteral("確認？|変更を保存しますか？")}));
        QVERIFY(!StageHasContent(ed.w.map(), 0));
        QVERIFY(!ed.w.isModified());
        QVERIFY(!ed.w.document().undoStack()->canUndo());
    }
    {
        // An unchanged map is replaced without the question.
        ModalAnswers answers;
        answers.then(ModalAnswers::type(QStringLiteral("other.dat")));
        ed.w.cmdOpen();
        QCOMPARE(answers.seen, QStringList{kOpenPrompt});
        QCOMPARE(ed.w.curFileName(), QStringLiteral("other.dat"));
    }
}

void TestEditorUi::paletteShowsPicturesAndNames()
{
    Editor ed;
    QListWidgetItem* b = ed.list1->item(1);
    QCOMPARE(b->text(), QStringLiteral("B"));
    QCOMPARE(b->toolTip(), QStringLiteral("ブロック２ / block 2"));
    QCOMPARE(b->icon().pixmap(32, 32).toImage().pixel(16, 16), qRgb(100, 124, 20));
    QCOMPARE(ed.list2->item(0)->toolTip(), QStringLiteral("歩く敵 / walker"));
    // A kind less high than wide stands on the square's bottom, black above it.
    const QImage low = ed.list2->item(2)->icon().pixmap(32, 32).toImage();
    QCOMPARE(low.pixel(16, 4), qRgb(0, 0, 0));
    QVERIFY(low.pixel(16, 28) != qRgb(0, 0, 0));
    // Each row shows the kind's Japanese name beside its picture and letter.
    QCOMPARE(PaletteName(ed.list1, 1), QStringLiteral("ブロック２"));
    QCOMPARE(PaletteName(ed.list2, 1), QStringLiteral("歩く敵２"));
    QImage rows(ed.list1->viewport()->size(), QImage::Format_RGB32);
    ed.list1->viewport()->render(&rows);
    const QRect row1 = ed.list1->visualItemRect(b);
    // The picture's pixels at the row's left, the name's ink further right.
    QCOMPARE(rows.pixel(row1.left() + 2 + 12, row1.center().y()), qRgb(100, 124, 20));
    int ink = 0;
    for (int x = row1.left() + 50; x < row1.right(); ++x)
        for (int y = row1.top(); y <= row1.bottom(); ++y)
            ink += rows.pixel(x, y) != rows.pixel(row1.right() - 1, row1.top());
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
    // A letter typed in the palette jumps to its kind.
    ed.list1->setFocus();
    QTest::keyClick(ed.list1, Qt::Key_C);
    QCOMPARE(ed.list1->currentItem()->text(), QStringLiteral("C"));
    // The 48-high enemy "b" shows whole in the 32 x 32 preview, scaled and standing on its
    // bottom: the top row of the preview holds its picture.
    ed.tool("optEnemy");
    ed.selectEnemy("b");
    const QImage preview = ed.w.findChild<QLabel*>(QStringLiteral("picSample"))->pixmap().toImage();
    // The picture's four corner cells, each shown two thirds as large.
    QCOMPARE(preview.pixel(1, 1), qRgb(220, 40, 200));
    QCOMPARE(preview.pixel(24, 5), qRgb(110, 84, 100));
    QCOMPARE(preview.pixel(5, 28), qRgb(110, 84, 100));
    QCOMPARE(preview.pixel(30, 30), qRgb(220, 40, 200));
}

void TestEditorUi::nameFieldsOfferFilesAndWarn()
{
    Editor ed;
    ed.fx.writeStage(QStringLiteral("Alpha.dat"), kOldStage);
    ed.fx.writeStage(QStringLiteral("beta.dat"), kOldStage);
    ed.fx.writeStage(QStringLiteral("notes.txt"), "x");
    QStringList offered;
    {
        ModalAnswers answers;
        answers.then([&offered](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>();
            QVERIFY(edit && edit->completer());
            offered = qobject_cast<QStringListModel*>(edit->completer()->model())->stringList();
            ModalAnswers::close()(w);
        });
        ed.w.cmdOpen();
    }
    QCOMPARE(offered, QStringList({QStringLiteral("Alpha.dat"), QStringLiteral("beta.dat")}));

    QDir(ed.fx.gameDir()).mkpath(QStringLiteral("bgm"));
    QFile(ed.fx.gameDir() + QStringLiteral("/bgm/pp02.mid")).open(QIODevice::WriteOnly);
    FrmProperty dialog(ed.w.map(), 0, &ed.w, ed.fx.gameDir());
    dialog.show();
    auto* music = child<QLineEdit>(&dialog, "Text3");
    auto* warning = child<QLabel>(&dialog, "warnText3");
    QVERIFY(music->completer());
    QVERIFY(!warning->isVisible());  // pp02.mid is there
    music->setText(QStringLiteral("later.mid"));
    QVERIFY(warning->isVisible());
    QVERIFY(child<QLabel>(&dialog, "warnText2")->isVisible());  // no bmp folder at all
    // A name that is not there is still taken.
    dialog.ok();
    QCOMPARE(ed.w.map().stages[0].music, QStringLiteral("later.mid"));
}

void TestEditorUi::testPlayStartsTheGameAtTheShownStage()
{
    Editor ed;
    const QString rec = ed.fx.gameDir() + QStringLiteral("/rec");
    QDir().mkpath(rec);
    // A stand-in game: records its folder, its arguments and the stage file, then runs until told.
    const QString game = writeScript(ed.fx.gameDir() + QStringLiteral("/game.sh"),
                                     "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > " + rec.toUtf8() + "/args\n"
                                                                                                           "name=${3%:*}\ncp \"stg/$name\" " +
                                         rec.toUtf8() + "/stage\n"
                                                        "i=0; while [ ! -e " +
                                         rec.toUtf8() + "/stop ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done\n");
    ed.w.testPlay()->setProgram(game);
    ed.fx.writeStage(QStringLiteral("mine.dat"), kOldStage);
    ed.w.openFile(QStringLiteral("mine.dat"));
    PlaceMapObj(ed.w.map(), 1, 0, 0, 0);
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(1);
    ed.w.cmdTestPlay();
    QTRY_VERIFY(QFile::exists(rec + QStringLiteral("/stage")));
    QFile argsFile(rec + QStringLiteral("/args"));
    QVERIFY(argsFile.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromUtf8(argsFile.readAll()).trimmed().split(QLatin1Char('\n'));
    const QString scratch = ed.w.testPlay()->stageFileName();
    QVERIFY(scratch.endsWith(QLatin1String(".dat")) && scratch != QLatin1String("mine.dat"));
    QCOMPARE(args, QStringList({QDir(ed.fx.gameDir()).canonicalPath(), QStringLiteral("--window"),
                                QStringLiteral("--stage"), scratch + QStringLiteral(":2")}));
    QFile copy(rec + QStringLiteral("/stage"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), MapFileBytes(ed.w.map(), ed.w.kinds()));
    QCOMPARE(ed.fx.readStage(QStringLiteral("mine.dat")), kOldStage);  // the user's file untouched

    // While the game runs, the editor goes on and a second test play is refused.
    ed.click({64, 64});
    {
        ModalAnswers answers;
        ed.w.cmdTestPlay();
        QCOMPARE(answers.seen, QStringList{kApp + QStringLiteral("|テストプレイ中です。ゲームを終了してから、もう一度テストプレイしてください。")});
    }
    QFile(rec + QStringLiteral("/stop")).open(QIODevice::WriteOnly);
    QTRY_VERIFY(!ed.w.testPlay()->isRunning());
    QTRY_VERIFY(!QFile::exists(ed.fx.stgDir() + QLatin1Char('/') + scratch));
}

void TestEditorUi::stageCheckReportsTheSolversResult_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QPoint>("mark");  // (-1, -1) for none
    QTest::addColumn<bool>("replays");  // the run found can be played
    QTest::addColumn<bool>("game");  // the game's program is there to replay the run in its window
    QTest::newRow("finished") << QByteArray("stage STAGE: finished for every start (16 seeds): game time 12.34 s, 700 frames in the run, 5000 frames searched, 0.1 s wall; jumps 0, dash no, charged shot no, spring no, switch no, hits 0, least hp 3; no key change to time, seed 5")
                              << QStringLiteral("クリア可能 (12.3 秒)") << QPoint(-1, -1) << true << true;
    QTest::newRow("finished, no game to replay it in")
        << QByteArray("stage STAGE: finished for every start (16 seeds): game time 12.34 s, 700 frames in the run, 5000 frames searched, 0.1 s wall; jumps 0, dash no, charged shot no, spring no, switch no, hits 0, least hp 3; no key change to time, seed 5")
        << QStringLiteral("クリア可能 (12.3 秒)") << QPoint(-1, -1) << true << false;
    QTest::newRow("finished, with its tightest timing") << QByteArray("stage STAGE: finished for every start (16 seeds): game time 12.34 s, 700 frames in the run, 5000 frames searched, 0.1 s wall; jumps 2, dash no, charged shot no, spring no, switch no, hits 0, least hp 3; window 4 frames at 1184,320 (column 37, X down), seed 5")
                                                        << QStringLiteral("クリア可能 (12.3 秒)\n最も厳しいタイミング：4 フレーム（列 37, 行 10、赤い枠）") << QPoint(1184, 320) << true << true;
    QTest::newRow("unfinishable") << QByteArray("stage STAGE: unfinishable (no goal), 0 frames searched, 0.0 s wall; furthest 0,0")
                                  << QStringLiteral("クリアできませんでした\n（ゴールがありません）\n最も遠くまで進んだ地点：列 0, 行 0（赤い枠）")
                                  << QPoint(0, 0) << false << true;
    QTest::newRow("over the budget") << QByteArray("stage STAGE: not finished for every start (2 seeds): seeds 1, 2654435770; 3000000 frames searched, 40.2 s wall; furthest 1234,345")
                                     << QStringLiteral("クリアできませんでした\n（探索の上限までにゴールに着けませんでした）\n最も遠くまで進んだ地点：列 38, 行 10（赤い枠）")
                                     << QPoint(1234, 345) << false << true;
    QTest::newRow("timed too tightly") << QByteArray("stage STAGE: not finished for 1 of 16 starts (16 seeds): seed 5; 5000 frames searched, 0.1 s wall; window 1 frame at 64,320 (column 2, X up)")
                                       << QStringLiteral("クリアできませんでした\nタイミングが厳しすぎます：1 フレーム（列 2, 行 10、赤い枠）")
                                       << QPoint(64, 320) << false << true;
}

void TestEditorUi::stageCheckReportsTheSolversResult()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    QFETCH(QPoint, mark);
    QFETCH(bool, replays);
    QFETCH(bool, game);
    Editor ed;
    const QByteArray rec = (ed.fx.gameDir() + QStringLiteral("/rec")).toUtf8();
    QDir().mkpath(QString::fromUtf8(rec));
    // A stand-in solver: reports progress, writes the run's script and prints the result line.
    const QString solver = writeScript(ed.fx.gameDir() + QStringLiteral("/solve.sh"),
                                       "echo \"$@\" > " + rec + "/args\n"
                                                                "echo \"progress $7 1000 3000000\" >&2\nsleep 0.1\necho \"progress $7 2000000 3000000\" >&2\n"
                                                                "printf 'stage %s:%s\\nwait 0\\nwait 250\\ndump x.json\\n' \"$6\" \"$7\" > \"$5/${6%.dat}-$7-seed5.txt\"\n"
                                                                "echo \"" +
                                           line + "\" | sed \"s/STAGE/$7/\"\n");
    // A stand-in headless game: a picture for every shot the script asks for.
    QImage(640, 480, QImage::Format_RGB32).save(QString::fromUtf8(rec) + QStringLiteral("/pic.bmp"));
    const QString headless = writeScript(ed.fx.gameDir() + QStringLiteral("/headless.sh"),
                                         "pwd > " + rec + "/headless-pwd\n"
                                                          "grep '^shot ' \"$4\" | while read -r _ f; do cp " +
                                             rec + "/pic.bmp \"$f\"; done\n");
    ed.w.stageCheck()->setSolver(solver);
    ed.w.stageCheck()->setHeadless(headless);
    // A stand-in game, which notes how it was asked to replay the run.
    ed.w.testPlay()->setProgram(game ? writeScript(ed.fx.gameDir() + QStringLiteral("/game.sh"), "pwd > " + rec + "/game-pwd\necho \"$@\" > " + rec + "/game-args\n")
                                     : ed.fx.gameDir() + QStringLiteral("/no-game-here"));
    PlaceMapObj(ed.w.map(), 0, 0, 0, 0);
    PlaceMapObj(ed.w.map(), 1, 0, 0, 0);
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(1);

    QStringList buttons;
    ModalAnswers answers;
    answers.then([&buttons](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QAbstractButton* replay = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            buttons << b->text();
            if (b->text() == QStringLiteral("解を再生"))
                replay = b;
        }
        (replay ? replay : box->button(QMessageBox::Ok))->click();
    });
    ed.w.cmdCheck();
    auto* progress = ed.w.findChild<QProgressDialog*>(QStringLiteral("frmCheckProgress"));
    QVERIFY(progress && progress->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen.size(), 1, 10000);
    QCOMPARE(answers.seen[0], QStringLiteral("検証|") + shown);
    QCOMPARE(progress->value(), 666);
    QVERIFY(!progress->isVisible());

    QFile argsFile(QString::fromUtf8(rec) + QStringLiteral("/args"));
    QVERIFY(argsFile.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromUtf8(argsFile.readAll()).trimmed().split(QLatin1Char(' '));
    QCOMPARE(args.size(), 7);
    QCOMPARE(args.mid(0, 3), QStringList({QStringLiteral("--data"), ed.w.gameDir(), QStringLiteral("--progress")}));
    QCOMPARE(args[3], QStringLiteral("--write-scripts"));
    QVERIFY(args[5].startsWith(QLatin1String("pipoedit-")) && args[5].endsWith(QLatin1String(".dat")));
    QCOMPARE(args[6], QStringLiteral("2"));

    QCOMPARE(ed.w.checkMark().has_value(), mark != QPoint(-1, -1));
    if (mark != QPoint(-1, -1))
        QCOMPARE(*ed.w.checkMark(), mark);
    if (!replays) {
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        return;
    }
    QVERIFY(buttons.contains(QStringLiteral("解を再生")));
    if (game) {
        // The run plays in the game's window, from the script the solver wrote.
        QFile gameArgs(QString::fromUtf8(rec) + QStringLiteral("/game-args"));
        QTRY_VERIFY_WITH_TIMEOUT(gameArgs.exists() && gameArgs.size() > 0, 10000);
        QVERIFY(gameArgs.open(QIODevice::ReadOnly));
        const QStringList asked = QString::fromUtf8(gameArgs.readAll()).trimmed().split(QLatin1Char(' '));
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.mid(0, 4), QStringList({QStringLiteral("--data"), ed.w.gameDir(), QStringLiteral("--window"), QStringLiteral("--replay")}));
        QVERIFY2(asked[4].endsWith(QStringLiteral("-2-seed5.txt")) && QFileInfo(asked[4]).isFile(), qPrintable(asked[4]));
        // It runs in the scratch folder, where the run's dump at its end lands.
        QCOMPARE(QFileInfo(QString::fromUtf8(ReadSmallFile(QString::fromUtf8(rec) + QStringLiteral("/game-pwd"), 4096).bytes.trimmed())).canonicalFilePath(),
                 QFileInfo(asked[4]).canonicalPath());
        QVERIFY(!ed.w.findChild<FrmReplay*>());
        return;
    }
    // Without the game: three shots of 100 ms from the 250 ms of play, shown as an animation.
    FrmReplay* replay = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((replay = ed.w.findChild<FrmReplay*>()) != nullptr, 10000);
    QVERIFY(replay->isVisible());
    QTRY_VERIFY(replay->frame() >= 1);
    // The harness replays it from the game folder.
    QCOMPARE(QFileInfo(QString::fromUtf8(ReadSmallFile(QString::fromUtf8(rec) + QStringLiteral("/headless-pwd"), 4096).bytes.trimmed())).canonicalFilePath(),
             QFileInfo(ed.w.gameDir()).canonicalFilePath());
}

// A cancelled check says nothing of a result; the next check says its own.
void TestEditorUi::stageCheckAfterACancelledOneReports()
{
    Editor ed;
    StageCheck* check = ed.w.stageCheck();
    QSignalSpy failed(check, &StageCheck::failed);
    QSignalSpy finished(check, &StageCheck::finished);
    ModalAnswers answers;
    answers.then(ModalAnswers::button(QMessageBox::Ok));
    const QByteArray file = MapFileBytes(ed.w.map(), ed.w.kinds());
    check->setSolver(writeScript(ed.fx.gameDir() + QStringLiteral("/slow.sh"), "exec sleep 30\n"));
    QString error;
    QVERIFY2(check->start(file, 1, &error), qPrintable(error));
    check->cancel();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toString(), QString());

    check->setSolver(writeScript(ed.fx.gameDir() + QStringLiteral("/fast.sh"),
                                 "echo \"stage $7: unfinishable (no goal), 0 frames searched, 0.0 s wall; furthest 0,0\"\n"));
    QVERIFY2(check->start(file, 1, &error), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 2, 10000);
    QCOMPARE(finished.size(), 1);
}

void TestEditorUi::returnInTheNameBoxTakesTheNameAtOnce_data()
{
    QTest::addColumn<bool>("save");  // Save As, else Open
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");  // arrow presses in the completer's list before Return
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QString>("taken");
    QTest::newRow("open: a name the list offers too") << false << QStringLiteral("beta.dat") << 0 << true << QStringLiteral("beta.dat");
    QTest::newRow("open: the list's entry chosen with the arrow") << false << QStringLiteral("bet") << 1 << true << QStringLiteral("beta.dat");
    QTest::newRow("save: a new name that the list would complete") << true << QStringLiteral("al") << 0 << true << QStringLiteral("al");
    QTest::newRow("save: a new name the list does not know") << true << QStringLiteral("new.dat") << 0 << false << QStringLiteral("new.dat");
}

void TestEditorUi::returnInTheNameBoxTakesTheNameAtOnce()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(bool, listShown);
    QFETCH(QString, taken);
    Editor ed;
    ed.fx.writeStage(QStringLiteral("Alpha.dat"), kOldStage);
    ed.fx.writeStage(QStringLiteral("beta.dat"), kOldStage);
    ed.click({5, 5});
    bool shown = false;
    int returns = 0;
    ModalAnswers answers;
    answers.then([&](QWidget* w) {
        auto* in = qobject_cast<QInputDialog*>(w);
        QVERIFY(in);
        auto* edit = w->findChild<QLineEdit*>();
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QWidget* popup = edit->completer()->popup();
        shown = popup->isVisible();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        // One Return, to whichever has the keys.
        QTest::keyClick(popup->isVisible() ? popup : static_cast<QWidget*>(edit), Qt::Key_Return);
        ++returns;
        // Still open after the one Return: closed here so that the test goes on and fails.
        const bool closed = !in->isVisible();
        if (!closed)
            in->reject();
        QVERIFY(closed);
    });
    if (save) {
        ed.w.cmdSaveAs();
    } else {
        answers.then(ModalAnswers::button(QMessageBox::No));  // do not save the click
        ed.w.cmdOpen();
    }
    QCOMPARE(returns, 1);
    QCOMPARE(shown, listShown);
    QCOMPARE(ed.w.curFileName(), taken);
    if (save)
        QVERIFY(QFile::exists(ed.fx.stgDir() + QLatin1Char('/') + taken));
}

void TestEditorUi::helpPageListsEveryToolGestureAndKey()
{
    {
        // A folder without the page says so.
        Editor ed;
        ModalAnswers answers;
        child<QAction>(&ed.w, "mnuContents")->trigger();
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen[0].startsWith(QStringLiteral("エラー|ヘルプのファイル")), qPrintable(answers.seen[0]));
        QVERIFY(!ed.w.findChild<FrmHelp*>());
    }
    // The page the build puts beside the program.
    FrmMain w(QStringLiteral(PIPOLA_GAME_DIR "/editor"));
    w.show();
    QAction* contents = child<QAction>(&w, "mnuContents");
    QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
    contents->trigger();
    auto* help = w.findChild<FrmHelp*>();
    QVERIFY(help && help->isVisible());
    QVERIFY(!help->isModal());
    const QString page = help->browser()->toPlainText();
    QVERIFY(page.contains(QStringLiteral("ツール")));
    for (const auto& tool : w.tools().tools()) {
        QVERIFY2(page.contains(tool->name()), qPrintable(tool->name()));
        // Every gesture the status bar names for the tool.
        for (const QString& part : tool->hint().split(QStringLiteral("　"))) {
            for (const QString& gesture : part.section(QStringLiteral(": "), 0, 0).split(QStringLiteral(" / ")))
                QVERIFY2(page.contains(gesture), qPrintable(gesture));
        }
    }
    // Every key of every menu item.
    for (QAction* top : w.menuBar()->actions())
        for (QAction* a : top->menu()->actions())
            for (const QKeySequence& key : a->shortcuts())
                QVERIFY2(page.contains(key.toString(QKeySequence::PortableText)), qPrintable(key.toString()));
    // And every tool's key.
    for (QAction* a : w.findChild<QToolBar*>(QStringLiteral("tbTools"))->actions())
        QVERIFY2(page.contains(a->shortcut().toString(QKeySequence::PortableText)), qPrintable(a->objectName()));
    // A second opening shows the same window.
    contents->trigger();
    QCOMPARE(w.findChildren<FrmHelp*>().size(), 1);
}

void TestEditorUi::toolBarAndRadioButtonsChooseTheSameTool()
{
    Editor ed;
    auto* bar = child<QToolBar>(&ed.w, "tbTools");
    auto* hint = child<QLabel>(&ed.w, "lblToolHint");
    QStringList names;
    for (QAction* a : bar->actions())
        names << a->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(names, QStringList({QStringLiteral("オブジェクト 1"), QStringLiteral("敵 2"), QStringLiteral("スタート 3"),
                                 QStringLiteral("消す 4"), QStringLiteral("塗りつぶし 5"), QStringLiteral("範囲選択 6")}));
    QVERIFY(child<QAction>(&ed.w, "actToolMapObject")->isChecked());
    QVERIFY(hint->text().contains(QStringLiteral("Shift+ドラッグ: 塗りつぶし")));
    // A button's tooltip gives the tool's whole name, its key and its gestures.
    QCOMPARE(child<QAction>(&ed.w, "actToolFill")->toolTip(),
             QStringLiteral("%1 (5)\n%2").arg(ed.w.tools().tool(ToolId::Fill)->name(), ed.w.tools().tool(ToolId::Fill)->hint()));
    const auto& tools = ed.w.tools().tools();
    for (size_t i = 0; i < tools.size(); ++i)
        QVERIFY2(bar->actions()[qsizetype(i)]->toolTip().startsWith(tools[i]->name() + QStringLiteral(" (")) &&
                     bar->actions()[qsizetype(i)]->toolTip().endsWith(tools[i]->hint()),
                 qPrintable(tools[i]->name()));
    // The pictures of the placing tools come from the game's bitmaps: the first object kind,
    // the first enemy kind, the start marker; the others are drawn.
    auto pictureAt = [&](const char* action, QPoint at) { return child<QAction>(&ed.w, action)->icon().pixmap(24, 24).toImage().pixel(at); };
    QCOMPARE(pictureAt("actToolMapObject", {12, 12}), qRgb(200, 120, 40));
    QCOMPARE(pictureAt("actToolEnemy", {12, 12}), qRgb(220, 40, 200));
    QCOMPARE(pictureAt("actToolStartPosition", {12, 8}), qRgb(40, 200, 240));
    for (const char* drawn : {"actToolErase", "actToolFill", "actToolSelect"})
        QVERIFY2(qAlpha(pictureAt(drawn, {12, 12})) > 0 || qAlpha(pictureAt(drawn, {4, 4})) > 0, drawn);

    // A radio button checks its tool's button.
    ed.tool("optErase");
    QVERIFY(child<QAction>(&ed.w, "actToolErase")->isChecked());
    QCOMPARE(ed.canvas->cursor().shape(), Qt::ForbiddenCursor);
    // The tool bar's palette tools check their radio buttons and show their palettes.
    child<QAction>(&ed.w, "actToolEnemy")->trigger();
    QVERIFY(child<QRadioButton>(&ed.w, "optEnemy")->isChecked());
    QVERIFY(!ed.list2->isHidden() && ed.list1->isHidden());
    // The fill keeps the radio button and its palette: it fills with the enemy.
    child<QAction>(&ed.w, "actToolFill")->trigger();
    QVERIFY(child<QRadioButton>(&ed.w, "optEnemy")->isChecked());
    QCOMPARE(ed.w.tools().chosenTool(), ToolId::Fill);
    QVERIFY(hint->text().startsWith(QStringLiteral("ドラッグ: 範囲を塗りつぶす")));
    QTest::mousePress(ed.canvas, Qt::LeftButton, {}, {5, 5});
    ed.move({40, 5}, Qt::LeftButton);
    QTest::mouseRelease(ed.canvas, Qt::LeftButton, {}, {40, 5});
    QVERIFY(FindEnemy(ed.w.map(), 0, 0, 0, 32) >= 0);
    QVERIFY(FindEnemy(ed.w.map(), 0, 32, 0, 32) >= 0);
    // A click on the checked radio button brings its own tool back.
    ed.tool("optEnemy");
    QCOMPARE(ed.w.tools().chosenTool(), ToolId::Enemy);
    QVERIFY(child<QAction>(&ed.w, "actToolEnemy")->isChecked());
    // The keys choose tools too.
    ed.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ed.w));
    QTest::keyClick(&ed.w, Qt::Key_6);
    QCOMPARE(ed.w.tools().chosenTool(), ToolId::Select);
    QTest::keyClick(&ed.w, Qt::Key_3);
    QVERIFY(child<QRadioButton>(&ed.w, "optStartPos")->isChecked());
    QVERIFY(ed.list1->isHidden() && ed.list2->isHidden());
}

void TestEditorUi::checkOfEveryStageFillsItsTable()
{
    Editor ed;
    const QByteArray rec = (ed.fx.gameDir() + QStringLiteral("/rec")).toUtf8();
    QDir().mkpath(QString::fromUtf8(rec));
    // A stand-in solver: a line for each stage asked, the second one unfinished.
    const QString solver = writeScript(ed.fx.gameDir() + QStringLiteral("/solve.sh"),
                                       "echo \"$@\" > " + rec + "/args\nshift 6\n"
                                                                "for s in \"$@\"; do echo \"progress $s 1000 3000000\" >&2; echo \"progress $s 1000$s 3000000\" >&2; done\n"
                                                                "for s in \"$@\"; do\n"
                                                                "  if [ $s = 2 ]; then echo \"stage $s: not finished within the budget, 3000000 frames searched, 1.0 s wall; furthest 320,64\";\n"
                                                                "  else echo \"stage $s: finished: game time 1$s.00 s, 600 frames in the run, 900 frames searched, 0.1 s wall; jumps $s\"; fi\n"
                                                                "done\n");
    ed.w.stageCheck()->setSolver(solver);
    for (int s = 0; s < 3; ++s)
        PlaceMapObj(ed.w.map(), s, 0, 0, 0);
    PlaceMapObj(ed.w.map(), 5, 0, 0, 0);  // after the empty stage 4: not in the file
    QAction* checkAll = ed.w.findChild<QAction*>(QStringLiteral("mnuCheckAll"));
    QCOMPARE(checkAll->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    QSignalSpy progress(ed.w.stageCheck(), &StageCheck::progress);
    checkAll->trigger();
    FrmCheckAll* window = ed.w.findChild<FrmCheckAll*>(QStringLiteral("frmCheckAll"));
    QVERIFY(window && window->isVisible());
    QTableWidget* table = window->table();
    QTRY_COMPARE_WITH_TIMEOUT(table->item(2, 2)->text(), QStringLiteral("クリア可能"), 10000);
    QCOMPARE(table->rowCount(), 3);
    // The stages' searches together: each stage's latest figure, against three budgets.
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toLongLong(), 10001 + 10002 + 10003);
    QCOMPARE(progress.last().at(1).toLongLong(), 3 * 3000000);
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("未完（探索の上限）"));
    QCOMPARE(table->item(0, 1)->text(), ed.w.map().stages[0].title);
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("13.0 秒"));
    QVERIFY(table->item(2, 4)->text().endsWith(QStringLiteral("jumps 3")));
    QFile argsFile(QString::fromUtf8(rec) + QStringLiteral("/args"));
    QVERIFY(argsFile.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(argsFile.readAll()).trimmed().split(QLatin1Char(' ')).mid(6), (QStringList{"1", "2", "3"}));

    // A row shows its stage.
    emit table->cellClicked(1, 0);
    QCOMPARE(ed.w.curStage(), 1);
    QCOMPARE(child<QComboBox>(&ed.w, "cmbStage")->currentIndex(), 1);

    // F6 still checks the shown stage alone.
    QCOMPARE(ed.w.findChild<QAction*>(QStringLiteral("mnuCheck"))->shortcut(), QKeySequence(Qt::Key_F6));
}

void TestEditorUi::testPlayRefusesAStageItCannotPlay_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("fromHere");
    QTest::addColumn<QString>("said");  // empty: the game starts
    const QString empty = QStringLiteral("エラー|このステージはオブジェクトを含んでいません。");
    QTest::newRow("an empty stage") << 1 << false << empty;
    QTest::newRow("an empty stage, from the cell under the mouse") << 1 << true << empty;
    QTest::newRow("a stage with an object") << 0 << false << QString();
    QTest::newRow("a stage with an object, from the cell under the mouse") << 0 << true << QString();
}

void TestEditorUi::testPlayRefusesAStageItCannotPlay()
{
    QFETCH(int, shown);
    QFETCH(bool, fromHere);
    QFETCH(QString, said);
    Editor ed;
    const QString started = ed.fx.gameDir() + QStringLiteral("/started");
    ed.w.testPlay()->setProgram(writeScript(ed.fx.gameDir() + QStringLiteral("/game.sh"), "touch " + started.toUtf8() + "\n"));
    PlaceMapObj(ed.w.map(), 0, 0, 0, 0);
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(shown);
    ed.move({3 * 32 + 5, 2 * 32 + 5});
    ModalAnswers answers;
    fromHere ? ed.w.cmdTestPlayHere() : ed.w.cmdTestPlay();
    if (said.isEmpty()) {
        QTRY_VERIFY(QFile::exists(started));
        QVERIFY(answers.seen.isEmpty());
        QTRY_VERIFY(!ed.w.testPlay()->isRunning());
    } else {
        QCOMPARE(answers.seen, QStringList{said});
        QVERIFY(!ed.w.testPlay()->isRunning());
        QVERIFY(!QFile::exists(started));
    }
}

void TestEditorUi::testPlayFromTheCellUnderTheMouse()
{
    Editor ed;
    const QString rec = ed.fx.gameDir() + QStringLiteral("/rec");
    QDir().mkpath(rec);
    const QString game = writeScript(ed.fx.gameDir() + QStringLiteral("/game.sh"),
                                     "name=${3%:*}\ncp \"stg/$name\" " + rec.toUtf8() + "/stage\necho \"$3\" > " + rec.toUtf8() + "/arg\n");
    ed.w.testPlay()->setProgram(game);
    ed.fx.writeStage(QStringLiteral("mine.dat"), kOldStage);
    ed.w.openFile(QStringLiteral("mine.dat"));
    QCOMPARE(ed.w.findChild<QAction*>(QStringLiteral("mnuTestPlayHere"))->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    {
        // The mouse has not been over the map: nothing to start from.
        ModalAnswers answers;
        ed.w.cmdTestPlayHere();
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen[0].startsWith(QStringLiteral("エラー|マウスカーソルをマップ上の")));
    }
    ed.move({3 * 32 + 5, 2 * 32 + 5});  // column 3, row 2
    ed.w.cmdTestPlayHere();
    QTRY_VERIFY(QFile::exists(rec + QStringLiteral("/stage")));
    QTRY_VERIFY(!ed.w.testPlay()->isRunning());
    QFile copy(rec + QStringLiteral("/stage"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    auto played = MakeMap();
    OpenMapBytes(*played, ed.w.kinds(), copy.readAll());
    QCOMPARE(played->startPos[0].x, 3 * 32);
    QCOMPARE(played->startPos[0].y, 2 * 32 - 32);
    {
        // The game is started at the shown stage, the first.
        QFile arg(rec + QStringLiteral("/arg"));
        QVERIFY(arg.open(QIODevice::ReadOnly));
        QVERIFY2(arg.readAll().trimmed().endsWith(".dat:1"), "not started at stage 1");
    }
    QCOMPARE(FindMapObj(*played, 0, 0, 0), 0);
    // The map and its file keep their own start.
    QCOMPARE(ed.w.map().startPos[0].x, 0);
    QVERIFY(!ed.w.isModified());
    QCOMPARE(ed.fx.readStage(QStringLiteral("mine.dat")), kOldStage);
    // The mouse went off the map (to the menu): the cell it was last over is used.
    QFile::remove(rec + QStringLiteral("/stage"));
    ed.move({5 * 32 + 1, 1 * 32 + 1});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ed.canvas, &leave);
    ed.w.cmdTestPlayHere();
    QTRY_VERIFY(QFile::exists(rec + QStringLiteral("/stage")));
    QTRY_VERIFY(!ed.w.testPlay()->isRunning());
    copy.close();
    QVERIFY(copy.open(QIODevice::ReadOnly));
    OpenMapBytes(*played, ed.w.kinds(), copy.readAll());
    QCOMPARE(played->startPos[0].x, 5 * 32);
    QCOMPARE(played->startPos[0].y, 0);
}

void TestEditorUi::openedFileChangedOnDisk_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");  // to the reload question; 0 when none is asked
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("no unsaved edits: read again") << false << 0 << true;
    QTest::newRow("unsaved edits, reload chosen") << true << int(QMessageBox::Yes) << true;
    QTest::newRow("unsaved edits kept") << true << int(QMessageBox::No) << false;
}

// Another program changes the open file: it is read again (keeping the stage shown) or, with
// unsaved edits, only when the user says so; kept edits are not saved over the change unasked.
void TestEditorUi::openedFileChangedOnDisk()
{
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, reloaded);
    Editor ed;
    ed.fx.writeStage(QStringLiteral("mine.dat"), kOldStage);
    QVERIFY(ed.w.openFile(QStringLiteral("mine.dat")));
    if (unsaved)
        ed.click({64, 64});
    child<QComboBox>(&ed.w, "cmbStage")->setCurrentIndex(2);
    QCOMPARE(ed.w.isModified(), unsaved);
    ModalAnswers answers;
    if (answer)
        answers.then(ModalAnswers::button(QMessageBox::StandardButton(answer)));
    QSignalSpy changed(&ed.w.workKeeper().watch(), &FileWatch::changed);
    QByteArray changedOnDisk = kOldStage;
    changedOnDisk.replace("\r\n10\r\n", "\r\n3\r\n");
    // Written as text editors write: a new file renamed over the old one.
    const QString path = ed.fx.stgDir() + QStringLiteral("/mine.dat");
    {
        QFile f(path + QStringLiteral(".tmp"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(changedOnDisk);
    }
    QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".tmp")).constData(), QFile::encodeName(path).constData()) == 0);
    QVERIFY(changed.wait(3000));
    QTRY_COMPARE(ed.w.map().mapHeader.lives, reloaded ? 3 : 10);
    QCOMPARE(answers.seen.size(), answer ? 1 : 0);
    QCOMPARE(ed.w.curStage(), 2);
    QCOMPARE(ed.w.isModified(), !reloaded);
    QVERIFY(ed.w.workKeeper().lastMessage().contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    if (reloaded)
        return;
    answers.then(ModalAnswers::button(QMessageBox::No));
    QVERIFY(!ed.w.cmdSave());
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY(answers.seen[1].contains(QStringLiteral("読み込んだ後に別のプログラムで変更されています")));
    QCOMPARE(ed.fx.readStage(QStringLiteral("mine.dat")), changedOnDisk);
    answers.then(ModalAnswers::button(QMessageBox::Yes));
    QVERIFY(ed.w.cmdSave());
    QCOMPARE(ed.fx.readStage(QStringLiteral("mine.dat")), MapFileBytes(ed.w.map(), ed.w.kinds()));
    // Saved: the next save writes without asking.
    QVERIFY(ed.w.cmdSave());
    QCOMPARE(answers.seen.size(), 3);
}

void TestEditorUi::openTellsWhyAFileIsRefused()
{
    Editor ed;
    QVERIFY(mkfifo(QFile::encodeName(ed.fx.stgDir() + QStringLiteral("/pipe.dat")).constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ed.fx.stgDir() + QStringLiteral("/zero.dat")));
    QVERIFY(QDir(ed.fx.stgDir()).mkdir(QStringLiteral("folder.dat")));
    ed.w.map().mapHeader.lives = 7;
    ModalAnswers answers;
    for (const char* name : {"pipe.dat", "zero.dat", "folder.dat"}) {
        answers.then(ModalAnswers::button(QMessageBox::Ok));
        QVERIFY(!ed.w.openFile(QLatin1String(name)));
    }
    const QString device = QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。");
    QCOMPARE(answers.seen, (QStringList{QStringLiteral("エラー|ファイル「pipe.dat」を開けませんでした。\n") + device,
                                        QStringLiteral("エラー|ファイル「zero.dat」を開けませんでした。\n") + device,
                                        QStringLiteral("エラー|ファイル「folder.dat」を開けませんでした。\nファイルではなくフォルダです。")}));
    QCOMPARE(ed.w.map().mapHeader.lives, 7);
    QCOMPARE(ed.w.curFileName(), QStringLiteral("無題"));
}

void TestEditorUi::saveTellsWhereTheFileWent()
{
    Editor ed;
    PlaceMapObj(ed.w.map(), 0, 0, 0, 0);
    ModalAnswers answers;
    answers.then(ModalAnswers::type(QStringLiteral("new.dat")));
    QVERIFY(ed.w.cmdSave());
    const QString path = QDir::cleanPath(QFileInfo(ed.fx.stgDir() + QStringLiteral("/new.dat")).absoluteFilePath());
    QCOMPARE(ed.w.workKeeper().lastMessage(), QStringLiteral("%1 に保存しました。").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(ed.w.windowFilePath(), path);
    QCOMPARE(ed.w.statusBar()->toolTip(), QDir::toNativeSeparators(path));
    QCOMPARE(child<QLabel>(&ed.w, "lblFilePath")->text(), QDir::toNativeSeparators(path));
    // A game folder that can be written: no box about the user's folder.
    QCOMPARE(answers.seen, QStringList{kSavePrompt});
}

// 「ゲームのステージ一覧に追加」 adds the open file to the list of the game folder it lies in,
// keeping the CR LF line ends, refuses it a second time, and the second command takes it out.
void TestEditorUi::gameListCommandsEditTheGamesList()
{
    Editor ed;
    const QString list = ed.fx.gameDir() + QStringLiteral("/stagelist.dat");
    {
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("def.dat\r\nhard.dat\r\n");
    }
    auto listed = [&] {
        QFile f(list);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
    };
    QAction* add = ed.w.findChild<QAction*>(QStringLiteral("mnuAddToGameList"));
    QAction* remove = ed.w.findChild<QAction*>(QStringLiteral("mnuRemoveFromGameList"));
    QVERIFY(add && remove);
    ModalAnswers answers;
    answers.then(ModalAnswers::button(QMessageBox::Ok));
    add->trigger();  // an untitled map has no file to list
    QCOMPARE(answers.seen.value(0), QStringLiteral("エラー|ファイルがまだ保存されていません。先にファイルを保存してください。"));

    ed.fx.writeStage(QStringLiteral("Mine.dat"), kOldStage);
    QVERIFY(ed.w.openFile(QStringLiteral("mine.dat")));
    const QString shownList = QDir::toNativeSeparators(QDir::cleanPath(QDir(ed.w.gameDir()).filePath(QStringLiteral("stagelist.dat"))));
    for (int i = 0; i < 4; ++i)
        answers.then(ModalAnswers::button(QMessageBox::Ok));
    add->trigger();
    QCOMPARE(listed(), QByteArray("def.dat\r\nhard.dat\r\nMine.dat\r\n"));
    add->trigger();
    QCOMPARE(listed(), QByteArray("def.dat\r\nhard.dat\r\nMine.dat\r\n"));
    remove->trigger();
    QCOMPARE(listed(), QByteArray("def.dat\r\nhard.dat\r\n"));
    remove->trigger();
    QCOMPARE(answers.seen.mid(1), (QStringList{kApp + QStringLiteral("|「Mine.dat」をゲームのステージ一覧（%1）に追加しました。").arg(shownList),
                                               QStringLiteral("エラー|「Mine.dat」は既にゲームのステージ一覧（%1）にあります。").arg(shownList),
                                               kApp + QStringLiteral("|「Mine.dat」をゲームのステージ一覧（%1）から削除しました。").arg(shownList),
                                               QStringLiteral("エラー|「Mine.dat」はゲームのステージ一覧（%1）にありません。").arg(shownList)}));
}

// Grabs the window and its dialogs into PNG files: into the path PIPOEDIT_SHOT names, to look
// at them, or else into a scratch folder, so that every window can at least be drawn and saved.
void TestEditorUi::screenshot()
{
    QTemporaryDir scratch;
    QString out = qEnvironmentVariable("PIPOEDIT_SHOT");
    if (out.isEmpty())
        out = scratch.filePath(QStringLiteral("editor.png"));
    Editor ed;
    ed.list1->setCurrentRow(0);
    for (int i = 0; i < 8; ++i)
        ed.click({8 + 32 * i, 200});
    ed.list1->setCurrentRow(1);
    ed.click({104, 168});
    ed.tool("optEnemy");
    ed.selectEnemy("b");
    ed.click({200, 168});
    ed.tool("optMapObj");
    ed.move({150, 100});
    ed.ticks(1);
    QVERIFY(ed.w.grab().save(out));

    // The dialogs beside it: name-property.png and so on.
    auto save = [&out](QWidget& w, const char* name) {
        w.show();
        QVERIFY(w.grab().save(QString(out).replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(QLatin1String(name)))));
    };
    FrmProperty property(ed.w.map(), 0, &ed.w);
    save(property, "property");
    bool grid = true;
    FrmConfig config(grid, &ed.w);
    save(config, "config");
    FrmAbout about(&ed.w);
    save(about, "about");
    FrmString text(QStringLiteral("  A\n*BB\n@\n"), &ed.w);
    save(text, "string");
    ed.w.cmdShift();
    save(*child<FrmShift>(&ed.w, "frmShift"), "shift");

    // The shipped data: the game folder's first stage file at zoom 1 and 2.
    FrmMain game(QStringLiteral(PIPOLA_GAME_DIR "/editor"));
    game.show();
    QVERIFY(game.openFile(QStringLiteral("def.dat")));
    FrmAbout gameAbout(&game);
    save(gameAbout, "about-icon");
    game.cmdContents();
    save(*game.findChild<FrmHelp*>(), "help");
    for (int zoomIndex : {0, 1, 3}) {
        child<QComboBox>(&game, "Combo1")->setCurrentIndex(zoomIndex);
        game.timerTick();
        QVERIFY(game.grab().save(QString(out).replace(QStringLiteral(".png"), QStringLiteral("-def-%1.png").arg(zoomIndex))));
    }
    // The stage list open, with the stages' titles.
    auto* stages = child<QComboBox>(&game, "cmbStage");
    stages->showPopup();
    QVERIFY(stages->view()->window()->grab().save(QString(out).replace(QStringLiteral(".png"), QStringLiteral("-stages.png"))));
    stages->hidePopup();
    // A larger window: the palette grows with it.
    game.resize(1000, 720);
    QTRY_COMPARE(game.width(), 1000);
    game.timerTick();
    QVERIFY(game.grab().save(QString(out).replace(QStringLiteral(".png"), QStringLiteral("-def-large.png"))));
}

QTEST_MAIN(TestEditorUi)
#include "test_editor_ui.moc"
