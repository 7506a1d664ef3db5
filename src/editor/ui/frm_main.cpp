#include "ui/frm_main.h"

#include "model/map_file.h"
#include "model/user_stage_folder.h"
#include "model/win_path.h"
#include "ui/frm_about.h"
#include "ui/frm_config.h"
#include "ui/frm_property.h"
#include "ui/frm_shift.h"
#include "ui/frm_string.h"
#include "ui/map_canvas.h"
#include "ui/message_boxes.h"

#include <QApplication>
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
#include <QVBoxLayout>

namespace pipoedit {

namespace {

const QString kStageFolder = QStringLiteral("..\\stg\\");
const QString kObjFile = QStringLiteral("..\\obj.dat");
const QString kEnemyFile = QStringLiteral("..\\enemy.dat");
const QString kChipFile = QStringLiteral("..\\bmp\\chip.bmp");
const QString kEnemyBmpFile = QStringLiteral("..\\bmp\\enemy.bmp");
const QString kChrFile = QStringLiteral("..\\bmp\\chr.bmp");
const QString kUntitled = QStringLiteral("無題");

// The central area holds every control at its place; the window is fixed to it.
constexpr int kClientW = 347;
constexpr int kClientH = 426;

} // namespace

FrmMain::FrmMain(const QString& editorDir, QWidget* parent)
    : QMainWindow(parent), editorDir_(editorDir), map_(MakeMap()), curFileName_(kUntitled)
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
    font.setPixelSize(12);
    setFont(font);
    buildMenus();
    buildControls();
    setWindowTitle(AppTitle());
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    loadData();
    list1_->setCurrentRow(list1_->count() > 0 ? 0 : -1);
    list2_->setCurrentRow(list2_->count() > 0 ? 0 : -1);
    optMapObj_->setChecked(true);
    toolChanged();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        adjustSize();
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
    return (!userStageDir_.isEmpty() && WinFileExists(userStageDir_, fileName))
        || WinFileExists(editorDir_, kStageFolder + fileName);
}

void FrmMain::buildMenus()
{
    struct Item {
        const char* name;
        QString text;
        void (FrmMain::*action)();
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
            if (item.action)
                connect(a, &QAction::triggered, this, item.action);
        }
    };
    addMenu("mnuFile", QStringLiteral("ファイル(&F)"),
            {{"mnuNew", QStringLiteral("新規作成(&N)"), &FrmMain::cmdNew},
             {"mnuOpen", QStringLiteral("マップを開く(&O)..."), &FrmMain::cmdOpen},
             {nullptr, {}, nullptr},
             {"mnuSaveAs", QStringLiteral("マップを名前を付けて保存(&S)..."), &FrmMain::cmdSaveAs},
             {"mnuSave", QStringLiteral("マップを上書き保存(&V)"), &FrmMain::cmdSave},
             {nullptr, {}, nullptr},
             {"mnuExit", QStringLiteral("終了(&X)"), nullptr}});
    // Exit ends the program at once, without asking.
    connect(findChild<QAction*>(QStringLiteral("mnuExit")), &QAction::triggered, qApp, &QApplication::quit);
    addMenu("mnuStage", QStringLiteral("ステージ(&S)"),
            {{"mnuString", QStringLiteral("文字列イメージ(&S)..."), &FrmMain::cmdTextImage},
             {"mnuProperty", QStringLiteral("プロパティ(&G)..."), &FrmMain::cmdProperty},
             {nullptr, {}, nullptr},
             {"mnuShift", QStringLiteral("シフト(&H)"), &FrmMain::cmdShift}});
    addMenu("mnuConfig", QStringLiteral("設定(&C)"), {{"mnuView", QStringLiteral("表示(&V)"), &FrmMain::cmdConfig}});
    addMenu("mnuHelp", QStringLiteral("ヘルプ(&H)"),
            {{"mnuContents", QStringLiteral("目次(&C)"), nullptr},
             {nullptr, {}, nullptr},
             {"mnuAbout", QStringLiteral("バージョン情報(&A)..."), &FrmMain::cmdAbout}});
}

void FrmMain::buildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    central->setFixedSize(kClientW, kClientH);
    setCentralWidget(central);

    ptrDisp_ = new MapCanvas(central);
    ptrDisp_->move(14, 7);
    ptrDisp_->onMouse = [this](Qt::MouseButtons b, QPoint p) { canvasMouse(b, p); };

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
    label4->setGeometry(14, 251, 100, 14);

    list1_ = new QListWidget(central);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(14, 266, 100, 139);
    list2_ = new QListWidget(central);
    list2_->setObjectName(QStringLiteral("List2"));
    list2_->setGeometry(list1_->geometry()); // lies on List1's place
    list2_->hide();
    connect(list1_, &QListWidget::currentRowChanged, this, [this] { drawPreview(); });
    connect(list2_, &QListWidget::currentRowChanged, this, [this] { drawPreview(); });

    picSample_ = new QLabel(central);
    picSample_->setObjectName(QStringLiteral("picSample"));
    picSample_->setGeometry(126, 343, 32, 32);
    picSample_->setFrameShape(QFrame::NoFrame);

    struct Arrow {
        const char* name;
        const char* text;
        int x, y, dx, dy;
    };
    // A cross of 29 x 29 buttons around (287, 287).
    const Arrow arrows[] = {
        {"Command6", "↑", 273, 244, 0, 1},
        {"Command3", "←", 244, 273, 1, 0},
        {"Command1", "○", 273, 273, 0, 0},
        {"Command2", "→", 302, 273, -1, 0},
        {"Command7", "↓", 273, 302, 0, -1},
    };
    for (const Arrow& a : arrows) {
        auto* b = new QPushButton(QString::fromUtf8(a.text), central);
        b->setObjectName(QLatin1String(a.name));
        b->setGeometry(a.x, a.y, 29, 29);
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

    auto* label1 = new QLabel(QStringLiteral("縮小率："), central);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(175, 378, 42, 16);
    // The labels' texts must fit the 42 pixels left of their lists.
    QFont small = font();
    small.setPixelSize(9);
    label1->setFont(small);
    combo1_ = new QComboBox(central);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setGeometry(217, 375, 60, 20);
    combo1_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] {
        zoom_ = combo1_->currentText().toInt();
        if (zoom_ <= 0)
            zoom_ = 1;
        markChanged();
    });

    auto* label3 = new QLabel(QStringLiteral("ステージ："), central);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(175, 402, 42, 16);
    label3->setFont(small);
    cmbStage_ = new QComboBox(central);
    cmbStage_->setObjectName(QStringLiteral("cmbStage"));
    cmbStage_->setGeometry(217, 399, 60, 20);
    for (int i = 1; i <= kEditableStages; ++i)
        cmbStage_->addItem(QString::number(i));
    connect(cmbStage_, &QComboBox::currentIndexChanged, this, [this](int index) {
        curStage_ = std::max(0, index);
        scrollX_ = scrollY_ = 0;
        markChanged();
    });

    // The hidden pictures that hold the bitmaps and the cursor's scratch picture.
    for (const char* name : {"ptrMap", "ptrEnemy", "ptrChr", "ptrTmp"}) {
        auto* hidden = new QLabel(central);
        hidden->setObjectName(QLatin1String(name));
        hidden->hide();
    }
    findChild<QLabel*>(QStringLiteral("ptrTmp"))->resize(32, 64);
    // The "↑" button's top edge reaches under the canvas's bottom rows: keep the canvas whole.
    ptrDisp_->raise();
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

    for (QChar c : kinds_.objLetters)
        list1_->addItem(QString(c));
    for (QChar c : kinds_.enemyLetters)
        list2_->addItem(QString(c));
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

void FrmMain::canvasMouse(Qt::MouseButtons buttons, QPoint pos)
{
    // The canvas keeps the mouse while a button is held; moves beyond its edge place nothing.
    if (!ptrDisp_->rect().contains(pos))
        return;
    mousePos_ = pos;
    markChanged();
    const QPoint cell = cellUnder(pos);
    if (buttons & Qt::LeftButton) {
        if (!list1_->isHidden()) {
            if (selectedObjKind() >= 0)
                PlaceMapObj(*map_, curStage_, cell.x(), cell.y(), selectedObjKind());
        } else if (!list2_->isHidden()) {
            if (selectedEnemyKind() >= 0)
                PlaceEnemy(*map_, curStage_, cell.x(), cell.y(), selectedEnemyKind(), selectedEnemyHeight());
        } else if (optStartPos_->isChecked()) {
            SetStartPos(*map_, curStage_, cell.x(), cell.y());
        } else {
            EraseAt(*map_, curStage_, cell.x(), cell.y(), selectedEnemyHeight());
        }
    } else if (buttons & Qt::RightButton) {
        if (!pickMapObj(cell) && !pickEnemy(cell))
            optErase_->setChecked(true);
    }
}

static void selectLetter(QListWidget* list, QChar letter)
{
    const auto found = list->findItems(QString(letter), Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

bool FrmMain::pickMapObj(QPoint cell)
{
    const int slot = FindMapObj(*map_, curStage_, cell.x(), cell.y());
    if (slot < 0)
        return false;
    optMapObj_->setChecked(true);
    selectLetter(list1_, QChar('A' + map_->objs[curStage_][slot].kind));
    return true;
}

bool FrmMain::pickEnemy(QPoint cell)
{
    const int slot = FindEnemy(*map_, curStage_, cell.x(), cell.y(), selectedEnemyHeight());
    if (slot < 0)
        return false;
    optEnemy_->setChecked(true);
    selectLetter(list2_, QChar('a' + map_->enemies[curStage_][slot].kind));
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
        const EnemyKind& k = kinds_.enemyKinds[kind];
        p.drawImage(0, 0, enemyPic_, k.srcX, k.srcY, 32, 32);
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

    for (const EditorObj& o : map_->objs[curStage_]) {
        if (o.kind == -1)
            continue;
        const QRect target(o.x / zoom_ + scrollX_, o.y / zoom_ + scrollY_, cellPx, cellPx);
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
    for (const EditorEnemy& e : map_->enemies[curStage_]) {
        if (e.kind < 0 || e.kind >= kKindSlots)
            continue;
        const EnemyKind& k = kinds_.enemyKinds[e.kind];
        const QRect target(e.x / zoom_ + scrollX_, e.y / zoom_ + scrollY_, k.width / zoom_, k.height / zoom_);
        if (!visible(target) || enemyPic_.isNull())
            continue;
        p.drawImage(target, enemyPic_, QRect(k.srcX, k.srcY, k.width, k.height));
    }
    const StartPos& sp = map_->startPos[curStage_];
    if (!chr_.isNull())
        p.drawImage(QRect(sp.x / zoom_ + scrollX_, sp.y / zoom_ + scrollY_, kCell / zoom_, 2 * kCell / zoom_), chr_,
                    QRect(0, 64, kCell, 2 * kCell));

    // The cell under the mouse, inverted against blue.
    if (view.contains(mousePos_)) {
        const QPoint cell = cellUnder(mousePos_);
        const QRect box(cell.x() / zoom_ + scrollX_, cell.y() / zoom_ + scrollY_, cellPx, cellPx);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(box, QColor(0, 0, 255));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    if (showGrid_) {
        p.setPen(QColor(80, 80, 80));
        for (int i = 0; i <= 10 * zoom_; ++i) {
            const int at = i * cellPx;
            p.drawLine(at, 0, at, view.height() - 1);
            p.drawLine(0, at, view.width() - 1, at);
        }
    }
    p.end();
    ptrDisp_->update();
}

// ---- file commands ----

void FrmMain::cmdNew()
{
    if (!AskYesNo(this, QStringLiteral("マップを初期化します。よろしいですか？")))
        return;
    NewMap(*map_);
    curFileName_ = kUntitled;
    untitled_ = true;
    markChanged();
}

bool FrmMain::openFile(const QString& fileName)
{
    if (!OpenMap(*map_, kinds_, stagePath(fileName))) {
        ShowError(this, QStringLiteral("ファイル「%1」を開けませんでした。").arg(fileName));
        return false;
    }
    curFileName_ = fileName;
    untitled_ = false;
    markChanged();
    return true;
}

void FrmMain::cmdOpen()
{
    const QString name = AskText(this, QStringLiteral("開きたいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）"));
    if (name.isEmpty())
        return;
    openFile(name);
}

bool FrmMain::confirmLosses()
{
    const QStringList losses = SaveLosses(*map_, kinds_);
    if (losses.isEmpty())
        return true;
    return AskYesNo(this, QStringLiteral("このまま保存すると、次の内容が失われるか、ゲームで正しく読み込めません。\n\n%1\n\nこのまま保存しますか？")
                              .arg(losses.join(QLatin1Char('\n'))));
}

void FrmMain::writeFile(const QString& fileName)
{
    QString error;
    if (!SaveMap(*map_, kinds_, stageSavePath(fileName), &error)) {
        ShowError(this, QStringLiteral("ファイル「%1」を保存できませんでした。\n%2").arg(fileName, error));
        return;
    }
    // A stage saved in the user's folder is added to the user's list, so that the game lists it.
    if (!userStageDir_.isEmpty()
        && !AddToUserStageList(UserDataFolder(), ResolveWinPath(editorDir_, QStringLiteral("..\\stagelist.dat")),
                               fileName, &error))
        ShowError(this, QStringLiteral("stagelist.dat に「%1」を書き足せませんでした。\n%2").arg(fileName, error));
    // The name as typed, also when it matched an existing file in another case.
    curFileName_ = fileName;
    untitled_ = false;
    markChanged();
}

void FrmMain::cmdSaveAs()
{
    const QString message = SaveCheckMessage(*map_, curStage_, true);
    if (!message.isEmpty()) {
        ShowError(this, message);
        return;
    }
    const QString name = AskText(this, QStringLiteral("保存したいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）"));
    if (name.isEmpty())
        return;
    if (stageFileExists(name)
        && !AskYesNo(this, QStringLiteral("既にファイルは存在します。上書きしますか？")))
        return;
    if (!confirmLosses())
        return;
    writeFile(name);
}

void FrmMain::cmdSave()
{
    if (untitled_ || !stageFileExists(curFileName_)) {
        cmdSaveAs();
        return;
    }
    const QString message = SaveCheckMessage(*map_, curStage_, false);
    if (!message.isEmpty()) {
        ShowError(this, message);
        return;
    }
    if (!confirmLosses())
        return;
    writeFile(curFileName_);
}

// ---- stage commands ----

void FrmMain::cmdTextImage()
{
    if (map_->stages[curStage_].title.isEmpty()) {
        ShowError(this, QStringLiteral("ステージタイトルの指定が不正です。"));
        return;
    }
    if (!StageHasContent(*map_, curStage_)) {
        ShowError(this, QStringLiteral("このステージはオブジェクトを含んでいません。"));
        return;
    }
    QString text;
    for (const QByteArray& row : BuildStageRows(*map_, kinds_, curStage_))
        text += QString::fromLatin1(row) + QLatin1Char('\n');
    FrmString dialog(text, this);
    dialog.exec();
}

void FrmMain::cmdProperty()
{
    FrmProperty dialog(*map_, curStage_, this);
    dialog.exec();
    markChanged();
}

void FrmMain::cmdShift()
{
    if (!frmShift_) {
        frmShift_ = new FrmShift(
            *map_, [this] { return curStage_; }, [this] { markChanged(); }, this);
    }
    frmShift_->show();
    // Centred vertically, its left edge on the main window's right edge.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frmShift_->move(x() + frameGeometry().width(), area.center().y() - frmShift_->height() / 2);
    }
    frmShift_->raise();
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

} // namespace pipoedit
