#include "ui/frm_main.h"

#include "model/commands/cut_command.h"
#include "model/commands/fill_command.h"
#include "model/commands/paint_command.h"
#include "model/commands/paste_command.h"
#include "model/commands/properties_command.h"
#include "model/commands/shift_command.h"
#include "model/commands/stage_list_commands.h"
#include "model/kind_names.h"
#include "model/map_file.h"
#include "model/user_stage_folder.h"
#include "model/win_path.h"
#include "ui/frm_about.h"
#include "ui/frm_config.h"
#include "ui/frm_property.h"
#include "ui/frm_replay.h"
#include "ui/frm_shift.h"
#include "ui/frm_string.h"
#include "ui/game_programs.h"
#include "ui/map_canvas.h"
#include "ui/message_boxes.h"
#include "ui/stage_check.h"
#include "ui/test_play.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWheelEvent>

namespace pipoedit {

namespace {

const QString kStageFolder = QStringLiteral("..\\stg\\");
const QString kObjFile = QStringLiteral("..\\obj.dat");
const QString kEnemyFile = QStringLiteral("..\\enemy.dat");
const QString kChipFile = QStringLiteral("..\\bmp\\chip.bmp");
const QString kEnemyBmpFile = QStringLiteral("..\\bmp\\enemy.bmp");
const QString kChrFile = QStringLiteral("..\\bmp\\chr.bmp");
const QString kUntitled = QStringLiteral("無題");

// The client area at the window's default (and smallest) size; the canvas at that size.
constexpr int kClientW = 347;
constexpr int kClientH = 426;
constexpr int kCanvasX = 14;
constexpr int kCanvasY = 7;
constexpr int kCanvasW = 320;
constexpr int kCanvasH = 240;
// Cells scrolled per notch of the mouse wheel.
constexpr int kWheelCells = 2;

}  // namespace

FrmMain::FrmMain(const QString& editorDir, QWidget* parent)
    : QMainWindow(parent), editorDir_(editorDir), curFileName_(kUntitled)
{
    setObjectName(QStringLiteral("frmMain"));
    // An installed game's stage folder is read-only: stages are saved into the user's own.
    const QString gameStages = ResolveWinPath(editorDir_, QStringLiteral("..\\stg"));
    if (QFileInfo(gameStages).isDir() && !FolderIsWritable(gameStages)) {
        const QString mine = UserDataFolder() + QStringLiteral("/stg");
        if (QDir().mkpath(mine))
            userStageDir_ = mine;
    }
    QFont font(QStringLiteral("IPAPGothic"));
    // Never below the desktop's small font (which the platform's theme gives, when it has one).
    font.setPixelSize(std::max(12, QFontInfo(QApplication::font("QSmallFont")).pixelSize()));
    setFont(font);
    buildMenus();
    buildControls();
    setWindowTitle(AppTitle());

    loadData();
    list1_->setCurrentRow(list1_->count() > 0 ? 0 : -1);
    list2_->setCurrentRow(list2_->count() > 0 ? 0 : -1);
    optMapObj_->setChecked(true);
    toolChanged();

    connect(&doc_, &MapDocument::stageTouched, this, [this](int stage) {
        showStage(stage);
        markChanged();
    });

    // The scratch stage files of test play and the stage check lie where the game reads stages:
    // the user's own folder when the game's cannot be written, as the game looks there first.
    const QString stageFolder = userStageDir_.isEmpty() ? ResolveWinPath(editorDir_, kStageFolder) : userStageDir_;
    testPlay_ = new TestPlay(gameDir(), stageFolder, GameProgram(editorDir_, QStringLiteral("pipola"), "PIPOEDIT_GAME"), this);
    connect(testPlay_, &TestPlay::finished, this, [this](const QString& failure) {
        if (!failure.isEmpty())
            ShowError(this, QStringLiteral("テストプレイのゲームが異常終了しました。\n%1").arg(failure));
    });
    check_ = new StageCheck(gameDir(), stageFolder, GameProgram(editorDir_, QStringLiteral("pipola-solve"), "PIPOEDIT_SOLVER"),
                            GameProgram(editorDir_, QStringLiteral("pipola-headless"), "PIPOEDIT_HEADLESS"), this);
    connect(check_, &StageCheck::progress, this, [this](qint64 searched, qint64 budget) {
        if (checkProgress_ && budget > 0) {
            checkProgress_->setMaximum(1000);
            checkProgress_->setValue(int(std::min<qint64>(1000, searched * 1000 / budget)));
        }
    });
    connect(check_, &StageCheck::finished, this, [this](const SolverResult& r) { showCheckResult(r); });
    connect(check_, &StageCheck::failed, this, [this](const QString& message) {
        if (checkProgress_)
            checkProgress_->hide();
        if (!message.isEmpty())
            ShowError(this, QStringLiteral("検証を実行できませんでした。\n%1").arg(message));
    });
    connect(check_, &StageCheck::replayReady, this, [this](const QStringList& shots, const QString& m) { showReplay(shots, m); });

    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }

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

QString FrmMain::stagePath(const QString& fileName) const
{
    if (!userStageDir_.isEmpty() && WinFileExists(userStageDir_, fileName))
        return ResolveWinPath(userStageDir_, fileName);
    return ResolveWinPath(editorDir_, kStageFolder + fileName);
}

QString FrmMain::stageSavePath(const QString& fileName) const
{
    if (!userStageDir_.isEmpty())
        return ResolveWinPath(userStageDir_, fileName);
    return stagePath(fileName);
}

bool FrmMain::stageFileExists(const QString& fileName) const
{
    return (!userStageDir_.isEmpty() && WinFileExists(userStageDir_, fileName)) || WinFileExists(editorDir_, kStageFolder + fileName);
}

QString FrmMain::gameDir() const { return QDir::cleanPath(QDir(editorDir_).absoluteFilePath(QStringLiteral(".."))); }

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
    addMenu("mnuFile", QStringLiteral("ファイル(&F)"),
            {{"mnuNew", QStringLiteral("新規作成(&N)"), [this] { cmdNew(); }},
             {"mnuOpen", QStringLiteral("マップを開く(&O)..."), [this] { cmdOpen(); }},
             {nullptr, {}, nullptr},
             {"mnuSaveAs", QStringLiteral("マップを名前を付けて保存(&S)..."), [this] { cmdSaveAs(); }},
             {"mnuSave", QStringLiteral("マップを上書き保存(&V)"), [this] { cmdSave(); }},
             {nullptr, {}, nullptr},
             // Closing asks about unsaved changes first, as the window's close box does.
             {"mnuExit", QStringLiteral("終了(&X)"), [this] { close(); }}});

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    QAction* undo = doc_.undoStack()->createUndoAction(this, QStringLiteral("元に戻す(&U)"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = doc_.undoStack()->createRedoAction(this, QStringLiteral("やり直し(&R)"));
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
                                {"mnuInsertStage", QStringLiteral("空のステージを挿入(&I)"), [this] { cmdInsertStage(); }},
                                {"mnuDuplicateStage", QStringLiteral("ステージを複製(&U)"), [this] { cmdDuplicateStage(); }},
                                {"mnuDeleteStage", QStringLiteral("ステージを削除(&D)..."), [this] { cmdDeleteStage(); }},
                                {"mnuStageEarlier", QStringLiteral("ステージを前へ移動(&E)"), [this] { cmdMoveStage(-1); }},
                                {"mnuStageLater", QStringLiteral("ステージを後ろへ移動(&L)"), [this] { cmdMoveStage(1); }},
                                {nullptr, {}, nullptr},
                                {"mnuTestPlay", QStringLiteral("テストプレイ(&T)"), [this] { cmdTestPlay(); }, {QKeySequence(Qt::Key_F5)}},
                                {"mnuCheck", QStringLiteral("検証(&K)..."), [this] { cmdCheck(); }, {QKeySequence(Qt::Key_F6)}}});
    // A stage at either end of the list cannot move past it.
    connect(stageMenu, &QMenu::aboutToShow, this, [this] {
        findChild<QAction*>(QStringLiteral("mnuStageEarlier"))->setEnabled(curStage_ > 0);
        findChild<QAction*>(QStringLiteral("mnuStageLater"))->setEnabled(curStage_ + 1 < kEditableStages);
    });
    addMenu("mnuConfig", QStringLiteral("設定(&C)"), {{"mnuView", QStringLiteral("表示(&V)"), [this] { cmdConfig(); }}});
    addMenu("mnuHelp", QStringLiteral("ヘルプ(&H)"),
            {{"mnuContents", QStringLiteral("目次(&C)"), nullptr},
             {nullptr, {}, nullptr},
             {"mnuAbout", QStringLiteral("バージョン情報(&A)..."), [this] { cmdAbout(); }}});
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
    ptrDisp_->onPress = [this](Qt::MouseButton b, Qt::MouseButtons, Qt::KeyboardModifiers m, QPoint p) { canvasPress(b, m, p); };
    ptrDisp_->onMove = [this](Qt::MouseButtons b, QPoint p) { canvasMove(b, p); };
    ptrDisp_->onRelease = [this](Qt::MouseButton b, QPoint p) { canvasRelease(b, p); };
    ptrDisp_->onLeave = [this] {
        mousePos_ = {-1000, -1000};
        updateCellLabel();
        markChanged();
    };
    ptrDisp_->onWheel = [this](QWheelEvent* e) { return canvasWheel(e); };
    ptrDisp_->onKey = [this](QKeyEvent* e) { return canvasKey(e); };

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
    for (QRadioButton* r : {optMapObj_, optEnemy_, optStartPos_, optErase_})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                toolChanged();
        });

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
        list->setIconSize(QSize(24, 24));
        connect(list, &QListWidget::currentRowChanged, this, [this] { drawPreview(); });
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
            connect(b, &QPushButton::clicked, this, [this] {
                scrollX_ = scrollY_ = 0;
                markChanged();
            });
            continue;
        }
        const int dx = a.dx, dy = a.dy;
        connect(b, &QPushButton::pressed, this, [this, dx, dy] { startScroll(dx, dy); });
        connect(b, &QPushButton::released, this, [this] { stopScroll(); });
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
    combo1_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] {
        const int z = combo1_->currentText().toInt();
        setZoom(z > 0 ? z : 1, QPoint(0, 0));
    });

    auto* label3 = new QLabel(QStringLiteral("ステージ："), central);
    label3->setObjectName(QStringLiteral("Label3"));
    placeLabel(label3, 402);
    cmbStage_ = new QComboBox(central);
    cmbStage_->setObjectName(QStringLiteral("cmbStage"));
    cmbStage_->setGeometry(217, 399, 60, 20);
    for (int i = 1; i <= kEditableStages; ++i)
        cmbStage_->addItem(QString::number(i));
    connect(cmbStage_, &QComboBox::currentIndexChanged, this, [this](int index) {
        curStage_ = std::max(0, index);
        scrollX_ = scrollY_ = 0;
        selection_.reset();
        checkMark_.reset();
        markChanged();
    });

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

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize)
        layoutControls();
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::layoutControls()
{
    // The canvas takes the room beyond the default size; the controls below it keep their
    // distance to its bottom edge.
    const int w = std::max(kCanvasW, client_->width() - (kClientW - kCanvasW));
    const int h = std::max(kCanvasH, client_->height() - (kClientH - kCanvasH));
    ptrDisp_->setGeometry(kCanvasX, kCanvasY, w, h);
    const int dy = h - kCanvasH;
    for (const auto& [widget, place] : basePlaces_)
        widget->move(place.x(), place.y() + dy);
    markChanged();
}

void FrmMain::loadData()
{
    auto path = [this](const QString& p) { return ResolveWinPath(editorDir_, p); };
    auto loadPicture = [&](const QString& file, const char* holder, QImage& out) {
        QImage image(path(file));
        if (image.isNull()) {
            missingFiles_ << file;
            return;
        }
        out = image.convertToFormat(QImage::Format_RGB32);
        findChild<QLabel*>(QLatin1String(holder))->setPixmap(QPixmap::fromImage(out));
    };
    loadPicture(kChipFile, "ptrMap", chip_);
    loadPicture(kEnemyBmpFile, "ptrEnemy", enemyPic_);
    loadPicture(kChrFile, "ptrChr", chr_);
    if (!LoadObjKinds(kinds_, path(kObjFile)))
        missingFiles_ << kObjFile;
    if (!LoadEnemyKinds(kinds_, path(kEnemyFile)))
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

    // Each palette entry shows its kind's picture, scaled into a square, beside the letter.
    auto iconOf = [](const QImage& sheet, QRect source) {
        QImage square(32, 32, QImage::Format_RGB32);
        square.fill(Qt::black);
        if (!sheet.isNull() && source.isValid()) {
            QPainter p(&square);
            const QSize fit = source.size().scaled(32, 32, Qt::KeepAspectRatio);
            p.drawImage(QRect(QPoint((32 - fit.width()) / 2, 32 - fit.height()), fit), sheet, source);
        }
        return QIcon(QPixmap::fromImage(square));
    };
    for (QChar c : kinds_.objLetters) {
        const int kind = c.unicode() - 'A';
        auto* item = new QListWidgetItem(QString(c), list1_);
        if (kind >= 0 && kind < kKindSlots) {
            const ObjKind& k = kinds_.objKinds[kind];
            item->setIcon(iconOf(chip_, QRect(k.srcX, k.srcY, kCell, kCell)));
        }
        item->setToolTip(ObjKindName(kind));
    }
    for (QChar c : kinds_.enemyLetters) {
        const int kind = c.unicode() - 'a';
        auto* item = new QListWidgetItem(QString(c), list2_);
        if (kind >= 0 && kind < kKindSlots) {
            const EnemyKind& k = kinds_.enemyKinds[kind];
            item->setIcon(iconOf(enemyPic_, QRect(k.srcX, k.srcY, k.width, k.height)));
        }
        item->setToolTip(EnemyKindName(kind));
    }
}

void FrmMain::reportMissingFiles()
{
    if (missingFiles_.isEmpty())
        return;
    ShowError(this, QStringLiteral("次のファイルが見つかりません。\n%1").arg(missingFiles_.join(QLatin1Char('\n'))));
}

QPoint FrmMain::cellUnder(QPoint pos) const
{
    return {CellFloor((pos.x() - scrollX_) * zoom_), CellFloor((pos.y() - scrollY_) * zoom_)};
}

QPoint FrmMain::cellIndexUnder(QPoint pos) const { return cellUnder(pos) / kCell; }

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

int FrmMain::selectedEnemyHeight() const { return kinds_.enemyHeight(selectedEnemyKind()); }

// ---- the mouse on the canvas ----

void FrmMain::applyTool(QPoint cellIndex)
{
    const QPoint cell = cellIndex * kCell;
    EditorMap& map = doc_.map();
    if (!list1_->isHidden()) {
        if (selectedObjKind() >= 0)
            PlaceMapObj(map, curStage_, cell.x(), cell.y(), selectedObjKind());
    } else if (!list2_->isHidden()) {
        if (selectedEnemyKind() >= 0)
            PlaceEnemy(map, curStage_, cell.x(), cell.y(), selectedEnemyKind(), selectedEnemyHeight());
    } else if (optStartPos_->isChecked()) {
        SetStartPos(map, curStage_, cell.x(), cell.y());
    } else {
        EraseAt(map, curStage_, cell.x(), cell.y(), selectedEnemyHeight());
    }
}

QString FrmMain::toolText() const
{
    if (!list1_->isHidden())
        return QStringLiteral("オブジェクトの配置");
    if (!list2_->isHidden())
        return QStringLiteral("敵の配置");
    if (optStartPos_->isChecked())
        return QStringLiteral("スタートポジション");
    return QStringLiteral("消去");
}

FillWith FrmMain::fillWith() const
{
    FillWith with;
    if (!list1_->isHidden()) {
        with.what = FillWith::MapObject;
        with.kind = selectedObjKind();
    } else if (!list2_->isHidden()) {
        with.what = FillWith::Enemy;
        with.kind = selectedEnemyKind();
        with.height = selectedEnemyHeight();
    } else {
        with.what = FillWith::Erase;
    }
    return with;
}

void FrmMain::canvasPress(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos)
{
    if (!ptrDisp_->rect().contains(pos) || stroke_ != Stroke::None)
        return;
    mousePos_ = pos;
    updateCellLabel();
    markChanged();
    const QPoint cell = cellIndexUnder(pos);
    if (button == Qt::RightButton) {
        if (!pickMapObj(cell * kCell) && !pickEnemy(cell * kCell))
            optErase_->setChecked(true);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    strokeStart_ = strokeEnd_ = cell;
    if (mods & Qt::ControlModifier) {
        stroke_ = Stroke::Select;
        selection_ = CellSpan(cell, cell);
        return;
    }
    selection_.reset();
    const bool canFill = !optStartPos_->isChecked() && (fillWith().what == FillWith::Erase || fillWith().kind >= 0);
    if ((mods & Qt::ShiftModifier) && canFill) {
        stroke_ = Stroke::Fill;
        return;
    }
    stroke_ = Stroke::Paint;
    // The history stays as it is until the stroke is one step of it.
    setHistoryKeysEnabled(false);
    strokeBefore_ = std::make_unique<StageContent>(TakeContent(doc_.map(), curStage_));
    lastCell_ = cell;
    applyTool(cell);
}

void FrmMain::canvasMove(Qt::MouseButtons buttons, QPoint pos)
{
    // The canvas keeps the mouse while a button is held; moves beyond its edge place nothing.
    if (!ptrDisp_->rect().contains(pos)) {
        lastCell_.reset();
        return;
    }
    mousePos_ = pos;
    updateCellLabel();
    markChanged();
    const QPoint cell = cellIndexUnder(pos);
    switch (stroke_) {
    case Stroke::Paint:
        if (!(buttons & Qt::LeftButton))
            return;
        // Every cell between this event and the last, so that a fast drag leaves no gap.
        for (const QPoint& c : CellsOnLine(lastCell_.value_or(cell), cell))
            applyTool(c);
        lastCell_ = cell;
        break;
    case Stroke::Fill:
        strokeEnd_ = cell;
        break;
    case Stroke::Select:
        strokeEnd_ = cell;
        selection_ = CellSpan(strokeStart_, strokeEnd_);
        break;
    case Stroke::None:
        // A right-button drag keeps picking, as a press does.
        if (buttons & Qt::RightButton) {
            if (!pickMapObj(cell * kCell) && !pickEnemy(cell * kCell))
                optErase_->setChecked(true);
        }
        break;
    }
}

void FrmMain::canvasRelease(Qt::MouseButton button, QPoint)
{
    if (button != Qt::LeftButton)
        return;
    const Stroke stroke = stroke_;
    stroke_ = Stroke::None;
    lastCell_.reset();
    markChanged();
    switch (stroke) {
    case Stroke::Paint:
        if (strokeBefore_)
            doc_.push(new PaintCommand(doc_, curStage_, *strokeBefore_, toolText()));
        strokeBefore_.reset();
        setHistoryKeysEnabled(true);
        break;
    case Stroke::Fill: {
        auto* fill = new FillCommand(doc_, kinds_, curStage_, CellSpan(strokeStart_, strokeEnd_), fillWith());
        const int missed = fill->missed();
        doc_.push(fill);
        if (missed > 0)
            ShowError(this, QStringLiteral("空きがないため、%1マスに置けませんでした。").arg(missed));
        break;
    }
    case Stroke::Select:
    case Stroke::None:
        break;
    }
}

bool FrmMain::canvasWheel(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int notches = (angle.y() != 0 ? angle.y() : angle.x()) / 120;
    if (notches == 0)
        return true;
    if (event->modifiers() & Qt::ControlModifier) {
        // Towards the user (up) shows the map larger: a smaller reduction factor.
        static const int steps[] = {1, 2, 4};
        int index = combo1_->currentIndex() - notches;
        index = std::clamp(index, 0, 2);
        setZoom(steps[index], event->position().toPoint());
        return true;
    }
    const int step = kWheelCells * (kCell / zoom_) * notches;
    if ((event->modifiers() & Qt::ShiftModifier) || angle.y() == 0)
        scrollBy(step, 0);
    else
        scrollBy(0, step);
    return true;
}

bool FrmMain::canvasKey(QKeyEvent* event)
{
    const int step = kCell / zoom_;
    switch (event->key()) {
    case Qt::Key_Left:
        scrollBy(step, 0);
        return true;
    case Qt::Key_Right:
        scrollBy(-step, 0);
        return true;
    case Qt::Key_Up:
        scrollBy(0, step);
        return true;
    case Qt::Key_Down:
        scrollBy(0, -step);
        return true;
    case Qt::Key_Delete:
        if (selection_)
            doc_.push(new CutCommand(doc_, kinds_, curStage_, *selection_));
        return true;
    case Qt::Key_Escape:
        selection_.reset();
        markChanged();
        return true;
    default:
        return false;
    }
}

void FrmMain::scrollBy(int dx, int dy)
{
    scrollX_ += dx;
    scrollY_ += dy;
    clampScroll();
    updateCellLabel();
    markChanged();
}

void FrmMain::clampScroll()
{
    // The map cannot be scrolled above or left of its top-left corner.
    scrollX_ = std::min(scrollX_, 0);
    scrollY_ = std::min(scrollY_, 0);
}

void FrmMain::setZoom(int zoom, QPoint anchor)
{
    if (zoom != zoom_) {
        // The map point under the anchor stays there, rounded so that the view begins on a whole
        // cell of the new size and the grid and the cursor box fall on the cells.
        const int cellPx = kCell / zoom;
        auto keep = [&](int scroll, int at) {
            const int mapAt = (at - scroll) * zoom_;
            const int wanted = at - mapAt / zoom;
            return std::min(0, FloorDiv(wanted + cellPx / 2, cellPx) * cellPx);
        };
        scrollX_ = keep(scrollX_, anchor.x());
        scrollY_ = keep(scrollY_, anchor.y());
        zoom_ = zoom;
        // Scrolling steps belong to the old cell size.
        if (scrolling_) {
            scrollDX_ = scrollDX_ > 0 ? cellPx : scrollDX_ < 0 ? -cellPx
                                                               : 0;
            scrollDY_ = scrollDY_ > 0 ? cellPx : scrollDY_ < 0 ? -cellPx
                                                               : 0;
        }
    }
    const int index = zoom == 1 ? 0 : zoom == 2 ? 1
                                                : 2;
    if (combo1_->currentIndex() != index) {
        QSignalBlocker block(combo1_);
        combo1_->setCurrentIndex(index);
    }
    updateCellLabel();
    markChanged();
}

void FrmMain::updateCellLabel()
{
    if (!ptrDisp_->rect().contains(mousePos_)) {
        lblCell_->clear();
        return;
    }
    const QPoint c = cellIndexUnder(mousePos_);
    lblCell_->setText(QStringLiteral("列 %1\n行 %2").arg(c.x()).arg(c.y()));
}

static void selectLetter(QListWidget* list, QChar letter)
{
    const auto found = list->findItems(QString(letter), Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

bool FrmMain::pickMapObj(QPoint cell)
{
    const int slot = FindMapObj(doc_.map(), curStage_, cell.x(), cell.y());
    if (slot < 0)
        return false;
    optMapObj_->setChecked(true);
    selectLetter(list1_, QChar('A' + doc_.map().objs[curStage_][slot].kind));
    return true;
}

bool FrmMain::pickEnemy(QPoint cell)
{
    const int slot = FindEnemy(doc_.map(), curStage_, cell.x(), cell.y(), selectedEnemyHeight());
    if (slot < 0)
        return false;
    optEnemy_->setChecked(true);
    selectLetter(list2_, QChar('a' + doc_.map().enemies[curStage_][slot].kind));
    return true;
}

void FrmMain::toolChanged()
{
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
        const ObjKind& k = kinds_.objKinds[kind];
        p.drawImage(0, 0, chip_, k.srcX, k.srcY, 32, 32);
    } else if (!list2_->isHidden()) {
        const int kind = selectedEnemyKind();
        if (kind < 0 || kind >= kKindSlots) {
            picSample_->clear();
            return;
        }
        // A kind taller or wider than a cell is shown whole, scaled into the square and
        // standing on its bottom.
        const EnemyKind& k = kinds_.enemyKinds[kind];
        const QRect source(k.srcX, k.srcY, k.width, k.height);
        if (source.isValid()) {
            const QSize fit = source.size().boundedTo(QSize(32, 32)) == source.size()
                                  ? source.size()
                                  : source.size().scaled(32, 32, Qt::KeepAspectRatio);
            p.drawImage(QRect(QPoint((32 - fit.width()) / 2, 32 - fit.height()), fit), enemyPic_, source);
        }
    } else {
        return;
    }
    p.end();
    picSample_->setPixmap(QPixmap::fromImage(sample));
}

void FrmMain::startScroll(int dx, int dy)
{
    scrolling_ = true;
    const int step = kCell / zoom_;
    scrollDX_ = dx * step;
    scrollDY_ = dy * step;
}

void FrmMain::stopScroll()
{
    scrolling_ = false;
    scrollDX_ = scrollDY_ = 0;
}

void FrmMain::timerTick()
{
    const QString caption = curFileName_ + QStringLiteral(" - ") + AppTitle();
    if (windowTitle() != caption)
        setWindowTitle(caption);
    if (scrolling_ && (scrollDX_ != 0 || scrollDY_ != 0)) {
        scrollX_ += scrollDX_;
        scrollY_ += scrollDY_;
        updateCellLabel();
        markChanged();
    }
    // The map cannot be scrolled above or left of its top-left corner.
    if (scrollY_ >= 0) {
        if (scrollY_ != 0)
            markChanged();
        scrollY_ = 0;
        scrollDY_ = 0;
    }
    if (scrollX_ >= 0) {
        if (scrollX_ != 0)
            markChanged();
        scrollX_ = 0;
        scrollDX_ = 0;
    }
    cmdUp_->setEnabled(scrollY_ < 0);
    cmdLeft_->setEnabled(scrollX_ < 0);
    if (changed_)
        RedrawCanvas();
}

void FrmMain::RedrawCanvas()
{
    changed_ = false;
    ++redrawCount_;
    QImage& canvas = ptrDisp_->picture();
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    const int cellPx = kCell / zoom_;
    const QRect view = canvas.rect();
    auto visible = [&](const QRect& r) { return r.intersects(view); };
    auto onCanvas = [&](int mapX, int mapY) { return QPoint(mapX / zoom_ + scrollX_, mapY / zoom_ + scrollY_); };
    auto cellsOnCanvas = [&](QRect cells) {
        return QRect(onCanvas(cells.left() * kCell, cells.top() * kCell), QSize(cells.width() * cellPx, cells.height() * cellPx));
    };
    const EditorMap& map = doc_.map();

    for (const EditorObj& o : map.objs[curStage_]) {
        if (o.kind == -1)
            continue;
        const QRect target(onCanvas(o.x, o.y), QSize(cellPx, cellPx));
        if (!visible(target))
            continue;
        if (o.kind >= 0 && o.kind < kKindSlots && !chip_.isNull()) {
            const ObjKind& k = kinds_.objKinds[o.kind];
            p.drawImage(target, chip_, QRect(k.srcX, k.srcY, kCell, kCell));
        } else {
            // A character that names no kind: shown as a plain grey cell.
            p.fillRect(target, QColor(128, 128, 128));
        }
    }
    for (const EditorEnemy& e : map.enemies[curStage_]) {
        if (e.kind < 0 || e.kind >= kKindSlots)
            continue;
        const EnemyKind& k = kinds_.enemyKinds[e.kind];
        const QRect target(onCanvas(e.x, e.y), QSize(k.width / zoom_, k.height / zoom_));
        if (!visible(target) || enemyPic_.isNull())
            continue;
        p.drawImage(target, enemyPic_, QRect(k.srcX, k.srcY, k.width, k.height));
    }
    const StartPos& sp = map.startPos[curStage_];
    if (!chr_.isNull())
        p.drawImage(QRect(onCanvas(sp.x, sp.y), QSize(kCell / zoom_, 2 * kCell / zoom_)), chr_, QRect(0, 64, kCell, 2 * kCell));

    // The furthest point a failed stage check reached, or where its run is timed tightest: the
    // character's box in red.
    if (checkMark_) {
        p.setPen(QPen(QColor(255, 40, 40), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(onCanvas(checkMark_->x(), checkMark_->y()), QSize(cellPx, 2 * cellPx)).adjusted(1, 1, -1, -1));
    }

    // The cell under the mouse, inverted against blue.
    if (view.contains(mousePos_) && stroke_ != Stroke::Fill && stroke_ != Stroke::Select) {
        const QPoint cell = cellUnder(mousePos_);
        const QRect box(onCanvas(cell.x(), cell.y()), QSize(cellPx, cellPx));
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(box, QColor(0, 0, 255));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The rectangle being filled, inverted the same way.
    if (stroke_ == Stroke::Fill) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(cellsOnCanvas(CellSpan(strokeStart_, strokeEnd_)), QColor(0, 0, 255));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    if (showGrid_) {
        // Lines at every cell edge; the view always begins on a whole cell.
        p.setPen(QColor(80, 80, 80));
        const int firstX = ((scrollX_ % cellPx) + cellPx) % cellPx;
        const int firstY = ((scrollY_ % cellPx) + cellPx) % cellPx;
        for (int at = firstX; at <= view.width(); at += cellPx)
            p.drawLine(at, 0, at, view.height() - 1);
        for (int at = firstY; at <= view.height(); at += cellPx)
            p.drawLine(0, at, view.width() - 1, at);
    }

    if (selection_) {
        QPen pen(QColor(255, 255, 0));
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellsOnCanvas(*selection_).adjusted(0, 0, -1, -1));
    }
    p.end();
    ptrDisp_->update();
}

void FrmMain::showStage(int stage)
{
    if (stage >= 0 && stage < kEditableStages && stage != curStage_)
        cmbStage_->setCurrentIndex(stage);
}

// ---- file commands ----

bool FrmMain::maybeSave()
{
    if (!doc_.isModified())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認？"), QStringLiteral("変更を保存しますか？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return cmdSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    if (frmShift_)
        frmShift_->close();
    event->accept();
}

void FrmMain::resetDocument()
{
    doc_.resetHistory();
    selection_.reset();
    checkMark_.reset();
    markChanged();
}

void FrmMain::cmdNew()
{
    if (!AskYesNo(this, QStringLiteral("マップを初期化します。よろしいですか？")))
        return;
    if (!maybeSave())
        return;
    NewMap(doc_.map());
    curFileName_ = kUntitled;
    untitled_ = true;
    resetDocument();
}

bool FrmMain::openFile(const QString& fileName)
{
    if (!OpenMap(doc_.map(), kinds_, stagePath(fileName))) {
        ShowError(this, QStringLiteral("ファイル「%1」を開けませんでした。").arg(fileName));
        return false;
    }
    curFileName_ = fileName;
    untitled_ = false;
    resetDocument();
    return true;
}

// The stage files in the stage folder, for completing typed names.
static QStringList stageFiles(const QString& folder)
{
    QStringList names;
    for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive) && !f.startsWith(QLatin1String("pipoedit-")))
            names << f;
    return names;
}

QStringList FrmMain::stageNames() const
{
    QStringList names = stageFiles(ResolveWinPath(editorDir_, kStageFolder));
    if (!userStageDir_.isEmpty()) {
        for (const QString& n : stageFiles(userStageDir_))
            if (!names.contains(n, Qt::CaseInsensitive))
                names << n;
        names.sort(Qt::CaseInsensitive);
    }
    return names;
}

void FrmMain::cmdOpen()
{
    const QString name = AskText(this, QStringLiteral("開きたいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）"),
                                 stageNames());
    if (name.isEmpty())
        return;
    if (!maybeSave())
        return;
    openFile(name);
}

bool FrmMain::confirmLosses()
{
    const QStringList losses = SaveLosses(doc_.map(), kinds_);
    if (losses.isEmpty())
        return true;
    return AskYesNo(this, QStringLiteral("このまま保存すると、次の内容が失われるか、ゲームで正しく読み込めません。\n\n%1\n\nこのまま保存しますか？")
                              .arg(losses.join(QLatin1Char('\n'))));
}

bool FrmMain::writeFile(const QString& fileName)
{
    QString error;
    if (!SaveMap(doc_.map(), kinds_, stageSavePath(fileName), &error)) {
        ShowError(this, QStringLiteral("ファイル「%1」を保存できませんでした。\n%2").arg(fileName, error));
        return false;
    }
    // A stage saved in the user's folder is added to the user's list, so that the game lists it.
    if (!userStageDir_.isEmpty() && !AddToUserStageList(UserDataFolder(), ResolveWinPath(editorDir_, QStringLiteral("..\\stagelist.dat")),
                                                        fileName, &error))
        ShowError(this, QStringLiteral("stagelist.dat に「%1」を書き足せませんでした。\n%2").arg(fileName, error));
    // The name as typed, also when it matched an existing file in another case.
    curFileName_ = fileName;
    untitled_ = false;
    doc_.markSaved();
    markChanged();
    return true;
}

void FrmMain::cmdSaveAs() { saveAs(); }

bool FrmMain::saveAs()
{
    const QString message = SaveCheckMessage(doc_.map(), curStage_, true);
    if (!message.isEmpty()) {
        ShowError(this, message);
        return false;
    }
    const QString name = AskText(this, QStringLiteral("保存したいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）"),
                                 stageNames());
    if (name.isEmpty())
        return false;
    if (stageFileExists(name) && !AskYesNo(this, QStringLiteral("既にファイルは存在します。上書きしますか？")))
        return false;
    if (!confirmLosses())
        return false;
    return writeFile(name);
}

bool FrmMain::cmdSave()
{
    if (untitled_ || !stageFileExists(curFileName_))
        return saveAs();
    const QString message = SaveCheckMessage(doc_.map(), curStage_, false);
    if (!message.isEmpty()) {
        ShowError(this, message);
        return false;
    }
    if (!confirmLosses())
        return false;
    return writeFile(curFileName_);
}

// ---- edit commands ----

void FrmMain::cmdCopy()
{
    if (selection_)
        clip_ = CopyArea(doc_.map(), kinds_, curStage_, *selection_);
}

void FrmMain::setHistoryKeysEnabled(bool on)
{
    findChild<QAction*>(QStringLiteral("mnuUndo"))->setEnabled(on && doc_.undoStack()->canUndo());
    findChild<QAction*>(QStringLiteral("mnuRedo"))->setEnabled(on && doc_.undoStack()->canRedo());
}

void FrmMain::cmdCut()
{
    if (!selection_ || stroke_ != Stroke::None)
        return;
    cmdCopy();
    doc_.push(new CutCommand(doc_, kinds_, curStage_, *selection_));
}

void FrmMain::cmdPaste()
{
    if (clip_.isEmpty() || stroke_ != Stroke::None)
        return;
    // At the cell under the mouse; without the mouse on the canvas, at the selection or the
    // view's top-left cell.
    QPoint at;
    if (ptrDisp_->rect().contains(mousePos_))
        at = cellUnder(mousePos_);
    else if (selection_)
        at = selection_->topLeft() * kCell;
    else
        at = cellUnder(QPoint(0, 0));
    auto* paste = new PasteCommand(doc_, curStage_, clip_, at);
    const int missed = paste->missed();
    doc_.push(paste);
    selection_ = QRect(at / kCell, clip_.cells);
    markChanged();
    if (missed > 0)
        ShowError(this, QStringLiteral("空きがないため、%1個を貼り付けられませんでした。").arg(missed));
}

// ---- stage commands ----

void FrmMain::cmdTextImage()
{
    const EditorMap& map = doc_.map();
    if (map.stages[curStage_].title.isEmpty()) {
        ShowError(this, QStringLiteral("ステージタイトルの指定が不正です。"));
        return;
    }
    if (!StageHasContent(map, curStage_)) {
        ShowError(this, QStringLiteral("このステージはオブジェクトを含んでいません。"));
        return;
    }
    QString text;
    for (const QByteArray& row : BuildStageRows(map, kinds_, curStage_))
        text += QString::fromLatin1(row) + QLatin1Char('\n');
    FrmString dialog(text, this);
    dialog.exec();
}

void FrmMain::cmdProperty()
{
    // The dialog writes into the map; what it wrote becomes one undoable step.
    EditorMap& map = doc_.map();
    const EditorStage before = map.stages[curStage_];
    const MapHeader beforeMap = map.mapHeader;
    {
        FrmProperty dialog(map, curStage_, this, gameDir());
        dialog.exec();
    }
    const EditorStage after = map.stages[curStage_];
    const MapHeader afterMap = map.mapHeader;
    map.stages[curStage_] = before;
    map.mapHeader = beforeMap;
    doc_.push(new PropertiesCommand(doc_, curStage_, after, afterMap));
    markChanged();
}

void FrmMain::cmdShift()
{
    if (!frmShift_) {
        frmShift_ = new FrmShift([this](int dx, int dy, int hold) { doc_.push(new ShiftCommand(doc_, curStage_, dx, dy, hold)); },
                                 this);
    }
    frmShift_->show();
    // Centred vertically, its left edge on the main window's right edge.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frmShift_->move(x() + frameGeometry().width(), area.center().y() - frmShift_->height() / 2);
    }
    frmShift_->raise();
}

void FrmMain::cmdInsertStage()
{
    if (!CanAddStage(doc_.map())) {
        ShowError(this, QStringLiteral("ステージ20が空ではないため、ステージを増やせません。"));
        return;
    }
    doc_.push(new InsertStageCommand(doc_, curStage_));
}

void FrmMain::cmdDuplicateStage()
{
    if (!CanAddStage(doc_.map()) || curStage_ + 1 >= kEditableStages) {
        ShowError(this, QStringLiteral("ステージ20が空ではないため、ステージを増やせません。"));
        return;
    }
    doc_.push(new DuplicateStageCommand(doc_, curStage_));
}

void FrmMain::cmdDeleteStage()
{
    if (!AskYesNo(this, QStringLiteral("ステージ%1を削除します。よろしいですか？").arg(curStage_ + 1)))
        return;
    doc_.push(new DeleteStageCommand(doc_, curStage_));
}

void FrmMain::cmdMoveStage(int by)
{
    const int to = curStage_ + by;
    if (to < 0 || to >= kEditableStages)
        return;
    doc_.push(new MoveStageCommand(doc_, curStage_, by));
}

QByteArray FrmMain::playableFile()
{
    const EditorMap& map = doc_.map();
    const QString message = SaveCheckMessage(map, curStage_, true);
    if (!message.isEmpty()) {
        ShowError(this, message);
        return {};
    }
    if (!StageHasContent(map, curStage_)) {
        ShowError(this, QStringLiteral("このステージはオブジェクトを含んでいません。"));
        return {};
    }
    const int end = FirstEmptyStage(map);
    if (end < curStage_) {
        ShowError(this, QStringLiteral("ステージ%1が空のため、このステージはファイルに保存されません。").arg(end + 1));
        return {};
    }
    return MapFileBytes(map, kinds_);
}

void FrmMain::cmdTestPlay()
{
    if (testPlay_->isRunning()) {
        QMessageBox box(QMessageBox::Information, AppTitle(),
                        QStringLiteral("テストプレイ中です。ゲームを終了してから、もう一度テストプレイしてください。"),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    const QByteArray file = playableFile();
    if (file.isEmpty())
        return;
    QString error;
    if (!testPlay_->start(file, curStage_ + 1, &error))
        ShowError(this, QStringLiteral("ゲーム（%1）を起動できませんでした。\n%2").arg(testPlay_->program(), error));
}

void FrmMain::cmdCheck()
{
    if (check_->isRunning()) {
        if (checkProgress_)
            checkProgress_->show();
        return;
    }
    const QByteArray file = playableFile();
    if (file.isEmpty())
        return;
    checkMark_.reset();
    markChanged();
    QString error;
    if (!check_->start(file, curStage_ + 1, &error)) {
        ShowError(this, QStringLiteral("検証を実行できませんでした。\n%1").arg(error));
        return;
    }
    if (!checkProgress_) {
        checkProgress_ = new QProgressDialog(this);
        checkProgress_->setObjectName(QStringLiteral("frmCheckProgress"));
        checkProgress_->setWindowTitle(QStringLiteral("検証"));
        checkProgress_->setCancelButtonText(QStringLiteral("キャンセル"));
        checkProgress_->setWindowModality(Qt::NonModal);
        checkProgress_->setAutoClose(false);
        checkProgress_->setAutoReset(false);
        connect(checkProgress_, &QProgressDialog::canceled, check_, &StageCheck::cancel);
    }
    checkProgress_->setLabelText(QStringLiteral("ステージ%1がクリアできるか調べています...").arg(curStage_ + 1));
    checkProgress_->setRange(0, 0);
    checkProgress_->setValue(0);
    checkProgress_->show();
}

void FrmMain::showCheckResult(const SolverResult& r)
{
    if (checkProgress_)
        checkProgress_->hide();
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("frmCheckResult"));
    box.setWindowTitle(QStringLiteral("検証"));
    QPushButton* replay = nullptr;
    if (r.outcome == SolverResult::Finished) {
        box.setIcon(QMessageBox::Information);
        QString text = QStringLiteral("クリア可能 (%1 秒)").arg(r.gameSeconds, 0, 'f', 1);
        if (r.hasWindow) {
            // The tightest timing of the run: marked on the canvas as the furthest point is.
            text += QStringLiteral("\n最も厳しいタイミング：%1 フレーム（列 %2, 行 %3、赤い枠）")
                        .arg(r.windowFrames)
                        .arg(FloorDiv(r.window.x(), kCell))
                        .arg(FloorDiv(r.window.y(), kCell));
            checkMark_ = r.window;
            markChanged();
        }
        box.setText(text);
        if (check_->hasScript())
            replay = box.addButton(QStringLiteral("解を再生"), QMessageBox::ActionRole);
    } else {
        box.setIcon(QMessageBox::Warning);
        QString text = QStringLiteral("クリアできませんでした");
        if (r.outcome == SolverResult::OverBudget)
            text += QStringLiteral("\n（探索の上限までにゴールに着けませんでした）");
        else if (r.reason == QLatin1String("no start marker"))
            text += QStringLiteral("\n（スタートポジションがありません）");
        else if (r.reason == QLatin1String("no goal"))
            text += QStringLiteral("\n（ゴールがありません）");
        else if (!r.reason.isEmpty())
            text += QStringLiteral("\n（%1）").arg(r.reason);
        if (!r.hasFurthest && r.hasWindow) {
            // Finished, but timed too tightly.
            text += QStringLiteral("\nタイミングが厳しすぎます：%1 フレーム（列 %2, 行 %3、赤い枠）")
                        .arg(r.windowFrames)
                        .arg(FloorDiv(r.window.x(), kCell))
                        .arg(FloorDiv(r.window.y(), kCell));
            checkMark_ = r.window;
            markChanged();
        }
        if (r.hasFurthest) {
            checkMark_ = r.furthest;
            text += QStringLiteral("\n最も遠くまで進んだ地点：列 %1, 行 %2（赤い枠）")
                        .arg(FloorDiv(r.furthest.x(), kCell))
                        .arg(FloorDiv(r.furthest.y(), kCell));
            // Bring the point into view.
            const QPoint at(r.furthest.x() / zoom_ + scrollX_, r.furthest.y() / zoom_ + scrollY_);
            if (!ptrDisp_->rect().contains(at)) {
                const int cellPx = kCell / zoom_;
                scrollX_ = std::min(0, FloorDiv(ptrDisp_->width() / 2 - r.furthest.x() / zoom_, cellPx) * cellPx);
                scrollY_ = std::min(0, FloorDiv(ptrDisp_->height() / 2 - r.furthest.y() / zoom_, cellPx) * cellPx);
            }
            markChanged();
        }
        box.setText(text);
    }
    box.addButton(QMessageBox::Ok);
    box.exec();
    if (replay && box.clickedButton() == replay) {
        QString error;
        if (!check_->startReplay(&error))
            ShowError(this, QStringLiteral("解を再生できませんでした。\n%1").arg(error));
    }
}

void FrmMain::showReplay(const QStringList& shots, const QString& message)
{
    if (shots.isEmpty()) {
        ShowError(this, QStringLiteral("解を再生できませんでした。\n%1").arg(message));
        return;
    }
    auto* replay = new FrmReplay(shots, this);
    replay->setAttribute(Qt::WA_DeleteOnClose);
    replay->show();
}

void FrmMain::cmdConfig()
{
    FrmConfig dialog(showGrid_, this);
    dialog.exec();
    markChanged();
}

void FrmMain::cmdAbout()
{
    FrmAbout dialog(this);
    dialog.exec();
}

}  // namespace pipoedit
