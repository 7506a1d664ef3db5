#include "ui/frm_main.h"

#include "model/kind_names.h"
#include "model/recovery_file.h"
#include "model/scratch_files.h"
#include "model/win_path.h"
#include "ui/canvas_interaction.h"
#include "ui/edit_actions.h"
#include "ui/editor_settings.h"
#include "ui/file_actions.h"
#include "ui/frm_about.h"
#include "ui/frm_config.h"
#include "ui/frm_help.h"
#include "ui/map_canvas.h"
#include "ui/message_boxes.h"
#include "ui/palette.h"
#include "ui/recent_files_menu.h"
#include "ui/stage_actions.h"
#include "ui/stage_list_box.h"
#include "ui/stage_overview.h"
#include "ui/tool_bar.h"
#include "ui/work_keeper.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace pipoedit {

namespace {

const QString kObjFile = QStringLiteral("..\\obj.dat");
const QString kEnemyFile = QStringLiteral("..\\enemy.dat");
const QString kChipFile = QStringLiteral("..\\bmp\\chip.bmp");
const QString kEnemyBmpFile = QStringLiteral("..\\bmp\\enemy.bmp");
const QString kChrFile = QStringLiteral("..\\bmp\\chr.bmp");

// The client area at the window's default (and smallest) size; the canvas at that size.
constexpr int kClientW = 347;
constexpr int kClientH = 474;
constexpr int kCanvasX = 14;
constexpr int kCanvasY = 7;
constexpr int kCanvasW = 320;
constexpr int kCanvasH = 240;
// The reduction factors of the zoom box: the three a map is drawn smaller by, then the two it
// is drawn larger by. Each with the canvas pixels a cell takes.
struct ZoomItem {
    const char* text;
    int cellPx;
};
constexpr ZoomItem kZoomItems[] = {{"1", 32}, {"2", 16}, {"4", 8}, {"1/2", 64}, {"1/4", 128}};

// The overview strip below the other controls, as wide as the canvas.
constexpr int kOverviewY = 428;
constexpr int kOverviewH = 40;
// The palettes' right edge at the default size, and how much wider they grow at the most.
constexpr int kPaletteRight = 114;
constexpr int kPaletteWiden = 160;

}  // namespace

FrmMain::FrmMain(const QString& editorDir, QWidget* parent)
    : QMainWindow(parent), session_(editorDir), tools_(session_.doc, session_.kinds), settings_(std::make_unique<EditorSettings>())
{
    setObjectName(QStringLiteral("frmMain"));
    QFont font(QStringLiteral("IPAPGothic"));
    // Never below the desktop's small font (which the platform's theme gives, when it has one).
    font.setPixelSize(std::max(12, QFontInfo(QApplication::font("QSmallFont")).pixelSize()));
    setFont(font);
    files_ = new FileActions(session_, this);
    stages_ = new StageActions(session_, this);
    keeper_ = new WorkKeeper(this, session_.doc, RecoveryFolder(), [this] { return files_->reloadFile(); });
    files_->setKeeper(keeper_);
    keeper_->opened(QString(), session_.curFileName, {});
    // Scratch files of test play and the stage check that an editor which did not close left.
    RemoveLeftScratchFiles({session_.dataPath(QStringLiteral("..\\stg")), session_.userStageDir}, QDir::tempPath());
    buildMenus();
    buildControls();
    wireCanvas();
    edits_ = new EditActions(session_, tools_, *interaction_, this);
    connect(edits_, &EditActions::changed, this, [this] { markChanged(); });
    setWindowTitle(AppTitle());

    loadData();
    list1_->setCurrentRow(list1_->count() > 0 ? 0 : -1);
    list2_->setCurrentRow(list2_->count() > 0 ? 0 : -1);
    optMapObj_->setChecked(true);
    buildToolBar();
    toolChanged();

    connect(&session_.doc, &MapDocument::stageTouched, this, [this](int stage) {
        showStage(stage);
        ShowStageTitles(cmbStage_, session_.doc.map());
        markChanged();
    });
    connect(files_, &FileActions::replaced, this, [this] {
        tools_.context().selection.reset();
        ShowStageTitles(cmbStage_, session_.doc.map());
        markChanged();
    });
    ShowStageTitles(cmbStage_, session_.doc.map());
    connect(files_, &FileActions::saved, this, [this] { markChanged(); });
    connect(stages_, &StageActions::changed, this, [this] { markChanged(); });
    connect(stages_, &StageActions::showMapPoint, interaction_, &CanvasInteraction::bringIntoView);
    connect(stages_, &StageActions::showStageAsked, this, [this](int stage) { showStage(stage); });
    // The cell the mouse was last over, for test play from there (the menu takes the mouse off
    // the map).
    connect(interaction_, &CanvasInteraction::mouseCellChanged, this, [this] {
        if (interaction_->mouseOnCanvas())
            lastMapCell_ = interaction_->mouseCell() * kCell;
    });

    connect(files_, &FileActions::fileUsed, this, [this](const QString& path) {
        settings_->addRecentFile(path);
        settings_->sync();
    });

    adjustSize();
    restoreSettings();

    // About sixty ticks a second: each keeps the caption up to date and moves a map being
    // scrolled by its scroll step, so the scrolling speed is set by this interval.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setTimerType(Qt::PreciseTimer);
    timer1_->setInterval(16);
    connect(timer1_, &QTimer::timeout, this, &FrmMain::timerTick);
    timer1_->start();
    RedrawCanvas();
}

FrmMain::~FrmMain() = default;

int FrmMain::zoom() const { return kCell / interaction_->view().cellPx; }
int FrmMain::cellPx() const { return interaction_->view().cellPx; }
int FrmMain::scrollX() const { return interaction_->view().scrollX; }
int FrmMain::scrollY() const { return interaction_->view().scrollY; }
TestPlay* FrmMain::testPlay() { return stages_->testPlay(); }
StageCheck* FrmMain::stageCheck() { return stages_->stageCheck(); }

void FrmMain::buildMenus()
{
    struct Item {
        const char* name;
        QString text;
        std::function<void()> action;
        QList<QKeySequence> keys = {};
    };
    auto addMenu = [this](const char* name, const QString& title, std::initializer_list<Item> items) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        for (const Item& item : items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(item.text);
            a->setObjectName(QLatin1String(item.name));
            a->setShortcuts(item.keys);
            if (item.action)
                connect(a, &QAction::triggered, this, item.action);
        }
        return menu;
    };
    QMenu* fileMenu = addMenu("mnuFile", QStringLiteral("ファイル(&F)"),
                              {{"mnuNew", QStringLiteral("新規作成(&N)"), [this] { cmdNew(); }, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
                               {"mnuOpen", QStringLiteral("マップを開く(&O)..."), [this] { cmdOpen(); }, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
                               {nullptr, {}, nullptr},
                               {"mnuSaveAs", QStringLiteral("マップを名前を付けて保存(&S)..."), [this] { cmdSaveAs(); }, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
                               {"mnuSave", QStringLiteral("マップを上書き保存(&V)"), [this] { cmdSave(); }, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
                               {nullptr, {}, nullptr},
                               {"mnuAddToGameList", QStringLiteral("ゲームのステージ一覧に追加"), [this] { files_->cmdAddToGameList(); }},
                               {"mnuRemoveFromGameList", QStringLiteral("ゲームのステージ一覧から削除"), [this] { files_->cmdRemoveFromGameList(); }},
                               {nullptr, {}, nullptr},
                               // Closing asks about unsaved changes first, as the window's close box does.
                               {"mnuExit", QStringLiteral("終了(&X)"), [this] { close(); }, {QKeySequence(Qt::CTRL | Qt::Key_Q)}}});
    new RecentFilesMenu(fileMenu, findChild<QAction*>(QStringLiteral("mnuOpen")), *settings_, session_, *files_);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    QAction* undo = session_.doc.undoStack()->createUndoAction(this, QStringLiteral("元に戻す(&U)"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = session_.doc.undoStack()->createRedoAction(this, QStringLiteral("やり直し(&R)"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    auto editItem = [this, edit](const char* name, const QString& text, QKeySequence key, void (FrmMain::*fn)()) {
        QAction* a = edit->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, fn);
    };
    editItem("mnuCut", QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X), &FrmMain::cmdCut);
    editItem("mnuCopy", QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), &FrmMain::cmdCopy);
    editItem("mnuPaste", QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V), &FrmMain::cmdPaste);

    QMenu* stageMenu = addMenu("mnuStage", QStringLiteral("ステージ(&S)"),
                               {{"mnuString", QStringLiteral("文字列イメージ(&S)..."), [this] { cmdTextImage(); }},
                                {"mnuProperty", QStringLiteral("プロパティ(&G)..."), [this] { cmdProperty(); }},
                                {nullptr, {}, nullptr},
                                {"mnuShift", QStringLiteral("シフト(&H)"), [this] { cmdShift(); }},
                                {nullptr, {}, nullptr},
                                {"mnuInsertStage", QStringLiteral("空のステージを前に挿入(&I)"), [this] { cmdInsertStage(); }},
                                {"mnuInsertStageAfter", QStringLiteral("空のステージを後ろに挿入(&N)"), [this] { cmdInsertStageAfter(); }},
                                {"mnuDuplicateStage", QStringLiteral("ステージを複製(&U)"), [this] { cmdDuplicateStage(); }},
                                {"mnuDeleteStage", QStringLiteral("ステージを削除(&D)..."), [this] { cmdDeleteStage(); }},
                                {"mnuStageEarlier", QStringLiteral("ステージを前へ移動(&E)"), [this] { cmdMoveStage(-1); }},
                                {"mnuStageLater", QStringLiteral("ステージを後ろへ移動(&L)"), [this] { cmdMoveStage(1); }},
                                {nullptr, {}, nullptr},
                                {"mnuTestPlay", QStringLiteral("テストプレイ(&T)"), [this] { cmdTestPlay(); }, {QKeySequence(Qt::Key_F5)}},
                                {"mnuTestPlayHere", QStringLiteral("マウスの位置からテストプレイ(&R)"), [this] { cmdTestPlayHere(); }, {QKeySequence(Qt::SHIFT | Qt::Key_F5)}},
                                {"mnuCheck", QStringLiteral("検証(&K)..."), [this] { cmdCheck(); }, {QKeySequence(Qt::Key_F6)}},
                                {"mnuCheckAll", QStringLiteral("全ステージを検証(&A)..."), [this] { cmdCheckAll(); }, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}}});
    // A stage at either end of the list cannot move past it.
    connect(stageMenu, &QMenu::aboutToShow, this, [this] {
        findChild<QAction*>(QStringLiteral("mnuStageEarlier"))->setEnabled(session_.curStage > 0);
        findChild<QAction*>(QStringLiteral("mnuStageLater"))->setEnabled(session_.curStage + 1 < kEditableStages);
        findChild<QAction*>(QStringLiteral("mnuInsertStageAfter"))->setEnabled(session_.curStage + 1 < kEditableStages);
    });
    addMenu("mnuConfig", QStringLiteral("設定(&C)"), {{"mnuView", QStringLiteral("表示(&V)"), [this] { cmdConfig(); }}});
    addMenu("mnuHelp", QStringLiteral("ヘルプ(&H)"),
            {{"mnuContents", QStringLiteral("目次(&C)"), [this] { cmdContents(); }, {QKeySequence(Qt::Key_F1)}},
             {nullptr, {}, nullptr},
             {"mnuAbout", QStringLiteral("バージョン情報(&A)..."), [this] { cmdAbout(); }}});
}

void FrmMain::restoreSettings()
{
    showGrid_ = settings_->showGrid();
    const int cellPx = settings_->cellPx();
    if (ZoomCellSizes().contains(cellPx))
        interaction_->setCellPx(cellPx, QPoint(0, 0));
    const QByteArray geometry = settings_->windowGeometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
}

void FrmMain::saveSettings()
{
    settings_->setWindowGeometry(saveGeometry());
    settings_->setShowGrid(showGrid_);
    settings_->setCellPx(interaction_->view().cellPx);
    settings_->sync();
}

void FrmMain::buildControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("frmMainClient"));
    client_->setMinimumSize(kClientW, kClientH);
    client_->resize(kClientW, kClientH);
    client_->installEventFilter(this);
    setCentralWidget(client_);
    QWidget* central = client_;

    ptrDisp_ = new MapCanvas(central);
    ptrDisp_->setGeometry(kCanvasX, kCanvasY, kCanvasW, kCanvasH);

    auto radio = [central](const char* name, const QString& text, int y) {
        auto* r = new QRadioButton(text, central);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(126, y, 116, 14);
        return r;
    };
    optMapObj_ = radio("optMapObj", QStringLiteral("マップオブジェクト"), 266);
    optEnemy_ = radio("optEnemy", QStringLiteral("敵"), 280);
    optStartPos_ = radio("optStartPos", QStringLiteral("スタートポジション"), 294);
    optErase_ = radio("optErase", QStringLiteral("消す"), 308);
    for (QRadioButton* r : {optMapObj_, optEnemy_, optStartPos_, optErase_}) {
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                toolChanged();
        });
        // A click on the checked button brings its tool back after the fill or the selection.
        connect(r, &QRadioButton::clicked, this, [this] { toolChanged(); });
    }

    auto* label4 = new QLabel(QStringLiteral("オブジェクト："), central);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setGeometry(14, 250, 100, 16);

    list1_ = new QListWidget(central);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(14, 266, 100, 139);
    list2_ = new QListWidget(central);
    list2_->setObjectName(QStringLiteral("List2"));
    list2_->setGeometry(list1_->geometry());  // lies on List1's place
    list2_->hide();
    for (QListWidget* list : {list1_, list2_}) {
        connect(list, &QListWidget::currentRowChanged, this, [this] {
            syncToolContext();
            drawPreview();
        });
    }

    picSample_ = new QLabel(central);
    picSample_->setObjectName(QStringLiteral("picSample"));
    picSample_->setGeometry(126, 343, 32, 32);
    picSample_->setFrameShape(QFrame::NoFrame);

    struct Arrow {
        const char* name;
        const char* text;
        int x, y, h, dx, dy;
    };
    // A cross of 29 x 29 buttons around (287, 287). The canvas ends at y 247: the "↑" button
    // starts there, its bottom edge where the cross needs it.
    const Arrow arrows[] = {
        {"Command6", "↑", 273, 247, 26, 0, 1},
        {"Command3", "←", 244, 273, 29, 1, 0},
        {"Command1", "○", 273, 273, 29, 0, 0},
        {"Command2", "→", 302, 273, 29, -1, 0},
        {"Command7", "↓", 273, 302, 29, 0, -1},
    };
    for (const Arrow& a : arrows) {
        auto* b = new QPushButton(QString::fromUtf8(a.text), central);
        b->setObjectName(QLatin1String(a.name));
        b->setGeometry(a.x, a.y, 29, a.h);
        b->setFocusPolicy(Qt::NoFocus);
        if (a.dx == 0 && a.dy == 0) {
            connect(b, &QPushButton::clicked, this, [this] { interaction_->scrollHome(); });
            continue;
        }
        const int dx = a.dx, dy = a.dy;
        connect(b, &QPushButton::pressed, this, [this, dx, dy] { interaction_->startScroll(dx, dy); });
        connect(b, &QPushButton::released, this, [this] { interaction_->stopScroll(); });
        if (dy > 0)
            cmdUp_ = b;
        if (dx > 0)
            cmdLeft_ = b;
    }

    // The two labels end where their lists begin and grow leftwards as far as their text needs
    // at the window's font.
    auto placeLabel = [](QLabel* label, int y) {
        const int w = std::max(42, label->fontMetrics().horizontalAdvance(label->text()));
        label->setGeometry(217 - w, y, w, 16);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    auto* label1 = new QLabel(QStringLiteral("縮小率："), central);
    label1->setObjectName(QStringLiteral("Label1"));
    placeLabel(label1, 378);
    combo1_ = new QComboBox(central);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setGeometry(217, 375, 60, 20);
    for (const ZoomItem& item : kZoomItems)
        combo1_->addItem(QString::fromUtf8(item.text), item.cellPx);
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            interaction_->setCellPx(combo1_->itemData(index).toInt(), QPoint(0, 0));
    });

    auto* label3 = new QLabel(QStringLiteral("ステージ："), central);
    label3->setObjectName(QStringLiteral("Label3"));
    placeLabel(label3, 402);
    cmbStage_ = new QComboBox(central);
    cmbStage_->setObjectName(QStringLiteral("cmbStage"));
    cmbStage_->setGeometry(217, 399, 60, 20);
    for (int i = 1; i <= kEditableStages; ++i)
        cmbStage_->addItem(QString::number(i));
    SetUpStageList(cmbStage_);
    connect(cmbStage_, &QComboBox::currentIndexChanged, this, [this](int index) {
        tools_.cancel();
        session_.curStage = std::max(0, index);
        // Each stage change puts the unsaved edits into the recovery file.
        keeper_->stageShown(session_.curStage);
        tools_.context().selection.reset();
        session_.checkMark.reset();
        syncToolContext();
        cmbStage_->setToolTip(StageRowText(cmbStage_, session_.curStage));
        interaction_->scrollHome();
    });

    overview_ = new StageOverview(central);
    overview_->setGeometry(kCanvasX, kOverviewY, kCanvasW, kOverviewH);

    // The column and row under the mouse.
    lblCell_ = new QLabel(central);
    lblCell_->setObjectName(QStringLiteral("lblCell"));
    lblCell_->setGeometry(283, 376, 60, 44);
    lblCell_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The hidden pictures that hold the bitmaps and the cursor's scratch picture.
    for (const char* name : {"ptrMap", "ptrEnemy", "ptrChr", "ptrTmp"}) {
        auto* hidden = new QLabel(central);
        hidden->setObjectName(QLatin1String(name));
        hidden->hide();
    }
    findChild<QLabel*>(QStringLiteral("ptrTmp"))->resize(32, 64);

    for (QWidget* w : central->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != ptrDisp_)
            basePlaces_.append({w, w->geometry()});
}

void FrmMain::buildToolBar()
{
    toolBar_ = MakeToolBar(this, tools_, pictures_, session_.kinds, [this](ToolId id) {
        // The palette tools go through their radio buttons, which show the palette they use.
        QRadioButton* radio = id == ToolId::MapObject ? optMapObj_ : id == ToolId::Enemy       ? optEnemy_
                                                                 : id == ToolId::StartPosition ? optStartPos_
                                                                 : id == ToolId::Erase         ? optErase_
                                                                                               : nullptr;
        if (radio) {
            radio->setChecked(true);
            toolChanged();
        } else {
            tools_.choose(id);
        }
    });
    addToolBar(Qt::TopToolBarArea, toolBar_);
    // The chosen tool's gestures; a message (where a file went) covers them for a while.
    // The status bar's lines: the chosen tool's gestures over the open file's path (which the
    // work keeper keeps up to date); a message covers both for a while.
    auto* lines = new QWidget(this);
    lines->setObjectName(QStringLiteral("statusLines"));
    auto* layout = new QVBoxLayout(lines);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lblToolHint_ = new QLabel(lines);
    lblToolHint_->setObjectName(QStringLiteral("lblToolHint"));
    // Two lines when the window is too narrow for one.
    lblToolHint_->setWordWrap(true);
    lblToolHint_->setMinimumHeight(2 * lblToolHint_->fontMetrics().lineSpacing() + 4);
    layout->addWidget(lblToolHint_);
    if (auto* path = findChild<QLabel*>(QStringLiteral("lblFilePath"))) {
        statusBar()->removeWidget(path);
        path->setParent(lines);
        layout->addWidget(path);
        path->show();
    }
    statusBar()->addWidget(lines, 1);
    statusBar()->setSizeGripEnabled(true);
    tools_.onChosen = [this] { toolChosen(); };
}

void FrmMain::toolChosen()
{
    const Tool* tool = tools_.chosen();
    ShowChosenTool(toolBar_, tool->id());
    lblToolHint_->setText(tool->hint());
    ptrDisp_->setCursor(tool->cursor());
    markChanged();
}

void FrmMain::wireCanvas()
{
    interaction_ = new CanvasInteraction(ptrDisp_, tools_, session_, this);
    CanvasInteraction* in = interaction_;
    ptrDisp_->onPress = [in](Qt::MouseButton b, Qt::MouseButtons, Qt::KeyboardModifiers m, QPoint p) { in->press(b, m, p); };
    ptrDisp_->onMove = [in](Qt::MouseButtons b, QPoint p) { in->move(b, p); };
    ptrDisp_->onRelease = [in](Qt::MouseButton b, QPoint p) { in->release(b, p); };
    ptrDisp_->onLeave = [in] { in->leave(); };
    ptrDisp_->onWheel = [in](QWheelEvent* e) { return in->wheel(e); };
    ptrDisp_->onKey = [in](QKeyEvent* e) { return in->key(e); };
    connect(in, &CanvasInteraction::changed, this, [this] { markChanged(); });
    overview_->onMoveTo = [in](QPoint mapPoint) { in->centreOn(mapPoint); };
    connect(in, &CanvasInteraction::mouseCellChanged, this, [this] { updateCellLabel(); });
    connect(in, &CanvasInteraction::picked, this, [this](const ToolManager::Picked& p) { applyPick(p); });
    connect(in, &CanvasInteraction::problem, this, [this](const QString& text) { ShowError(this, text); });
    connect(in, &CanvasInteraction::historyHeld, this, [this](bool held) { setHistoryKeysEnabled(!held); });
    connect(in, &CanvasInteraction::zoomChanged, this, [this](int cellPx) {
        const int index = combo1_->findData(cellPx);
        if (index >= 0 && combo1_->currentIndex() != index) {
            QSignalBlocker block(combo1_);
            combo1_->setCurrentIndex(index);
        }
    });
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize)
        layoutControls();
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::layoutControls()
{
    // The canvas takes most of the room beyond the default size; the palettes take a third of
    // the extra height and of the extra width (up to a limit), the controls right of them move
    // over, and those below the canvas keep their distance to its bottom edge.
    const int extraW = std::max(0, client_->width() - kClientW);
    const int extraH = std::max(0, client_->height() - kClientH);
    const int widen = std::min(extraW / 3, kPaletteWiden);
    const int grow = extraH / 3;
    ptrDisp_->setGeometry(kCanvasX, kCanvasY, kCanvasW + extraW, kCanvasH + extraH - grow);
    const int dy = extraH - grow;
    for (const auto& [widget, place] : basePlaces_) {
        if (widget == list1_ || widget == list2_)
            widget->setGeometry(place.x(), place.y() + dy, place.width() + widen, place.height() + grow);
        else if (widget == overview_)
            widget->setGeometry(place.x(), place.y() + extraH, place.width() + extraW, place.height());
        else
            widget->move(place.x() + (place.x() > kPaletteRight ? widen : 0), place.y() + dy);
    }
    markChanged();
}

void FrmMain::loadData()
{
    auto path = [this](const QString& p) { return session_.dataPath(p); };
    auto loadPicture = [&](const QString& file, const char* holder, QImage& out) {
        QImage image(path(file));
        if (image.isNull()) {
            missingFiles_ << file;
            return;
        }
        out = image.convertToFormat(QImage::Format_RGB32);
        findChild<QLabel*>(QLatin1String(holder))->setPixmap(QPixmap::fromImage(out));
    };
    loadPicture(kChipFile, "ptrMap", pictures_.chip);
    loadPicture(kEnemyBmpFile, "ptrEnemy", pictures_.enemy);
    loadPicture(kChrFile, "ptrChr", pictures_.chr);
    if (!LoadObjKinds(session_.kinds, path(kObjFile)))
        missingFiles_ << kObjFile;
    if (!LoadEnemyKinds(session_.kinds, path(kEnemyFile)))
        missingFiles_ << kEnemyFile;
    // The program's icon lies beside the game's; without it the toolkit's default shows.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = path(QStringLiteral("..\\icons\\pipoedit_%1.png").arg(size));
        if (QFileInfo::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    if (!icon.isNull()) {
        setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    }

    FillPalettes(list1_, list2_, session_.kinds, pictures_);
}

void FrmMain::reportMissingFiles()
{
    if (missingFiles_.isEmpty())
        return;
    ShowError(this, QStringLiteral("次のファイルが見つかりません。\n%1").arg(missingFiles_.join(QLatin1Char('\n'))));
}

int FrmMain::selectedObjKind() const
{
    QListWidgetItem* item = list1_->currentItem();
    return item ? item->text().at(0).unicode() - 'A' : -1;
}

int FrmMain::selectedEnemyKind() const
{
    QListWidgetItem* item = list2_->currentItem();
    return item ? item->text().at(0).unicode() - 'a' : -1;
}

void FrmMain::syncToolContext()
{
    ToolContext& ctx = tools_.context();
    ctx.stage = session_.curStage;
    ctx.objKind = selectedObjKind();
    ctx.enemyKind = selectedEnemyKind();
}

static void selectLetter(QListWidget* list, QChar letter)
{
    const auto found = list->findItems(QString(letter), Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

void FrmMain::applyPick(const ToolManager::Picked& picked)
{
    switch (picked.tool) {
    case ToolId::MapObject:
        optMapObj_->setChecked(true);
        selectLetter(list1_, QChar('A' + picked.kind));
        break;
    case ToolId::Enemy:
        optEnemy_->setChecked(true);
        selectLetter(list2_, QChar('a' + picked.kind));
        break;
    default:
        optErase_->setChecked(true);
        break;
    }
}

void FrmMain::toolChanged()
{
    if (optMapObj_->isChecked())
        tools_.choose(ToolId::MapObject);
    else if (optEnemy_->isChecked())
        tools_.choose(ToolId::Enemy);
    else if (optStartPos_->isChecked())
        tools_.choose(ToolId::StartPosition);
    else
        tools_.choose(ToolId::Erase);
    picSample_->clear();
    list1_->setVisible(optMapObj_->isChecked());
    list2_->setVisible(optEnemy_->isChecked());
    drawPreview();
    markChanged();
}

void FrmMain::drawPreview()
{
    QImage sample(32, 32, QImage::Format_RGB32);
    sample.fill(Qt::black);
    QPainter p(&sample);
    if (!list1_->isHidden()) {
        const int kind = selectedObjKind();
        if (kind < 0 || kind >= kKindSlots) {
            picSample_->clear();
            return;
        }
        const ObjKind& k = session_.kinds.objKinds[kind];
        p.drawImage(0, 0, pictures_.chip, k.srcX, k.srcY, 32, 32);
    } else if (!list2_->isHidden()) {
        const int kind = selectedEnemyKind();
        if (kind < 0 || kind >= kKindSlots) {
            picSample_->clear();
            return;
        }
        // A kind taller or wider than a cell is shown whole, scaled into the square and
        // standing on its bottom.
        const EnemyKind& k = session_.kinds.enemyKinds[kind];
        const QRect source(k.srcX, k.srcY, k.width, k.height);
        if (source.isValid()) {
            const QSize fit = source.size().boundedTo(QSize(32, 32)) == source.size()
                                  ? source.size()
                                  : source.size().scaled(32, 32, Qt::KeepAspectRatio);
            p.drawImage(QRect(QPoint((32 - fit.width()) / 2, 32 - fit.height()), fit), pictures_.enemy, source);
        }
    } else {
        return;
    }
    p.end();
    picSample_->setPixmap(QPixmap::fromImage(sample));
}

void FrmMain::updateCellLabel()
{
    if (!interaction_->mouseOnCanvas()) {
        lblCell_->clear();
        return;
    }
    const QPoint c = interaction_->mouseCell();
    lblCell_->setText(QStringLiteral("列 %1\n行 %2").arg(c.x()).arg(c.y()));
}

void FrmMain::timerTick()
{
    // An asterisk before the name while the map has edits not saved.
    const QString caption = (session_.doc.isModified() ? QStringLiteral("*") : QString()) + session_.curFileName + QStringLiteral(" - ") + AppTitle();
    if (windowTitle() != caption)
        setWindowTitle(caption);
    interaction_->tick();
    cmdUp_->setEnabled(scrollY() < 0);
    cmdLeft_->setEnabled(scrollX() < 0);
    if (changed_)
        RedrawCanvas();
}

void FrmMain::RedrawCanvas()
{
    changed_ = false;
    ++redrawCount_;
    CanvasScene scene{session_.doc.map(), session_.kinds, session_.curStage, pictures_, interaction_->view(), interaction_->mousePos()};
    scene.stroke = tools_.stroke();
    scene.showGrid = showGrid_;
    scene.selection = tools_.context().selection;
    scene.checkMark = session_.checkMark;
    DrawCanvas(ptrDisp_->picture(), scene);
    ptrDisp_->update();
    overview_->showStage(session_.doc.map(), session_.kinds, pictures_, session_.curStage, interaction_->viewOnMap());
}

void FrmMain::showStage(int stage)
{
    if (stage >= 0 && stage < kEditableStages && stage != session_.curStage)
        cmbStage_->setCurrentIndex(stage);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    if (!files_->maybeSave()) {
        event->ignore();
        return;
    }
    stages_->closeShift();
    saveSettings();
    // Every edit is saved or given up: nothing is left to recover.
    keeper_->closing();
    event->accept();
}

// ---- the menus' commands ----

void FrmMain::cmdNew() { files_->cmdNew(); }
void FrmMain::cmdOpen() { files_->cmdOpen(); }
void FrmMain::cmdSaveAs() { files_->cmdSaveAs(); }
bool FrmMain::cmdSave() { return files_->cmdSave(); }
bool FrmMain::openFile(const QString& fileName) { return files_->openFile(fileName); }
void FrmMain::cmdTextImage() { stages_->cmdTextImage(); }
void FrmMain::cmdProperty() { stages_->cmdProperty(); }
void FrmMain::cmdShift() { stages_->cmdShift(); }
void FrmMain::cmdInsertStage() { stages_->cmdInsertStage(); }
void FrmMain::cmdInsertStageAfter() { stages_->cmdInsertStageAfter(); }
void FrmMain::cmdDuplicateStage() { stages_->cmdDuplicateStage(); }
void FrmMain::cmdDeleteStage() { stages_->cmdDeleteStage(); }
void FrmMain::cmdMoveStage(int by) { stages_->cmdMoveStage(by); }
void FrmMain::cmdTestPlay() { stages_->cmdTestPlay(); }
void FrmMain::cmdCheck() { stages_->cmdCheck(); }
void FrmMain::cmdCheckAll() { stages_->cmdCheckAll(); }

void FrmMain::cmdTestPlayHere()
{
    std::optional<QPoint> cell = lastMapCell_;
    if (interaction_->mouseOnCanvas())
        cell = interaction_->mouseCell() * kCell;
    stages_->cmdTestPlayFrom(cell);
}

bool FrmMain::offerRecovery()
{
    return keeper_->offerRecovery([this](const EditorMap& map, const RecoveryInfo& info) {
        files_->adoptRecovery(map, info);
        cmbStage_->setCurrentIndex(session_.curStage);
        markChanged();
    });
}

void FrmMain::setHistoryKeysEnabled(bool on)
{
    findChild<QAction*>(QStringLiteral("mnuUndo"))->setEnabled(on && session_.doc.undoStack()->canUndo());
    findChild<QAction*>(QStringLiteral("mnuRedo"))->setEnabled(on && session_.doc.undoStack()->canRedo());
}

void FrmMain::cmdCopy() { edits_->cmdCopy(); }
void FrmMain::cmdCut() { edits_->cmdCut(); }
void FrmMain::cmdPaste() { edits_->cmdPaste(); }

void FrmMain::cmdConfig()
{
    FrmConfig dialog(showGrid_, this);
    dialog.exec();
    settings_->setShowGrid(showGrid_);
    settings_->sync();
    markChanged();
}

void FrmMain::cmdContents()
{
    const QString page = HelpPagePath(session_.editorDir);
    if (!QFileInfo(page).isFile()) {
        ShowError(this, QStringLiteral("ヘルプのファイル「%1」が見つかりません。").arg(QDir::toNativeSeparators(page)));
        return;
    }
    if (!help_)
        help_ = new FrmHelp(page, this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void FrmMain::cmdAbout()
{
    FrmAbout dialog(this);
    dialog.exec();
}

}  // namespace pipoedit
