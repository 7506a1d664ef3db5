#include "ui/stage_actions.h"

#include <QCoreApplication>

#include "model/commands/properties_command.h"
#include "model/commands/shift_command.h"
#include "model/commands/stage_list_commands.h"
#include "model/map_file.h"
#include "model/play_from_here.h"
#include "ui/editor_session.h"
#include "ui/frm_check_all.h"
#include "ui/frm_property.h"
#include "ui/frm_replay.h"
#include "ui/frm_shift.h"
#include "ui/frm_string.h"
#include "ui/game_programs.h"
#include "ui/message_boxes.h"
#include "ui/stage_check.h"
#include "ui/test_play.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace pipoedit {

StageActions::StageActions(EditorSession& session, QWidget* window) : QObject(window), session_(session), window_(window)
{
    // The scratch stage files of test play and the stage check lie where the game reads stages.
    const QString stageFolder = session_.playStageFolder();
    const QString& editorDir = session_.editorDir;
    testPlay_ = new TestPlay(session_.gameDir(), stageFolder, GameProgram(QCoreApplication::applicationDirPath(), editorDir, QStringLiteral("pipola"), "PIPOEDIT_GAME"), this);
    connect(testPlay_, &TestPlay::finished, this, [this](const QString& failure) {
        if (!failure.isEmpty())
            ShowError(window_, QStringLiteral("テストプレイのゲームが異常終了しました。\n%1").arg(failure));
    });
    check_ = new StageCheck(session_.gameDir(), stageFolder, GameProgram(QCoreApplication::applicationDirPath(), editorDir, QStringLiteral("pipola-solve"), "PIPOEDIT_SOLVER"),
                            GameProgram(QCoreApplication::applicationDirPath(), editorDir, QStringLiteral("pipola-headless"), "PIPOEDIT_HEADLESS"), this);
    connect(check_, &StageCheck::progress, this, [this](qint64 searched, qint64 budget) {
        if (checkingAll_ && checkAll_)
            checkAll_->setProgress(searched, budget);
        else if (checkProgress_ && budget > 0) {
            checkProgress_->setMaximum(1000);
            checkProgress_->setValue(int(std::min<qint64>(1000, searched * 1000 / budget)));
        }
    });
    connect(check_, &StageCheck::finished, this, [this](const SolverResult& r) { showCheckResult(r); });
    connect(check_, &StageCheck::finishedAll, this, [this](const QList<QPair<int, SolverResult>>& results) {
        checkingAll_ = false;
        if (checkAll_)
            checkAll_->showResults(results);
    });
    connect(check_, &StageCheck::failed, this, [this](const QString& message) {
        if (checkingAll_) {
            checkingAll_ = false;
            if (checkAll_)
                checkAll_->showFailure(message);
            return;
        }
        if (checkProgress_)
            checkProgress_->hide();
        if (!message.isEmpty())
            ShowError(window_, QStringLiteral("検証を実行できませんでした。\n%1").arg(message));
    });
    connect(check_, &StageCheck::replayReady, this, [this](const QStringList& shots, const QString& m) { showReplay(shots, m); });
}

void StageActions::cmdTextImage()
{
    const EditorMap& map = session_.doc.map();
    const int stage = session_.curStage;
    if (map.stages[stage].title.isEmpty()) {
        ShowError(window_, QStringLiteral("ステージタイトルの指定が不正です。"));
        return;
    }
    if (!StageHasContent(map, stage)) {
        ShowError(window_, QStringLiteral("このステージはオブジェクトを含んでいません。"));
        return;
    }
    QString text;
    for (const QByteArray& row : BuildStageRows(map, session_.kinds, stage))
        text += QString::fromLatin1(row) + QLatin1Char('\n');
    FrmString dialog(text, window_);
    dialog.exec();
}

void StageActions::cmdProperty()
{
    // The dialog writes into the map; what it wrote becomes one undoable step.
    EditorMap& map = session_.doc.map();
    const int stage = session_.curStage;
    const EditorStage before = map.stages[stage];
    const MapHeader beforeMap = map.mapHeader;
    {
        FrmProperty dialog(map, stage, window_, session_.gameDir());
        dialog.exec();
    }
    const EditorStage after = map.stages[stage];
    const MapHeader afterMap = map.mapHeader;
    map.stages[stage] = before;
    map.mapHeader = beforeMap;
    session_.doc.push(new PropertiesCommand(session_.doc, stage, after, afterMap));
    emit changed();
}

void StageActions::cmdShift()
{
    if (!frmShift_) {
        frmShift_ = new FrmShift([this](int dx, int dy, int hold) { session_.doc.push(new ShiftCommand(session_.doc, session_.curStage, dx, dy, hold)); },
                                 window_);
    }
    frmShift_->show();
    // Centred vertically, its left edge on the main window's right edge.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frmShift_->move(window_->x() + window_->frameGeometry().width(), area.center().y() - frmShift_->height() / 2);
    }
    frmShift_->raise();
}

void StageActions::closeShift()
{
    if (frmShift_)
        frmShift_->close();
}

void StageActions::cmdInsertStage()
{
    if (!CanAddStage(session_.doc.map())) {
        ShowError(window_, QStringLiteral("ステージ20が空ではないため、ステージを増やせません。"));
        return;
    }
    session_.doc.push(new InsertStageCommand(session_.doc, session_.curStage));
}

void StageActions::cmdInsertStageAfter()
{
    // The list ends with the 20th stage.
    if (session_.curStage + 1 >= kEditableStages) {
        ShowError(window_, QStringLiteral("ステージ20の後ろには挿入できません。"));
        return;
    }
    if (!CanAddStage(session_.doc.map())) {
        ShowError(window_, QStringLiteral("ステージ20が空ではないため、ステージを増やせません。"));
        return;
    }
    session_.doc.push(new InsertStageCommand(session_.doc, session_.curStage + 1));
}

void StageActions::cmdDuplicateStage()
{
    if (!CanAddStage(session_.doc.map()) || session_.curStage + 1 >= kEditableStages) {
        ShowError(window_, QStringLiteral("ステージ20が空ではないため、ステージを増やせません。"));
        return;
    }
    session_.doc.push(new DuplicateStageCommand(session_.doc, session_.curStage));
}

void StageActions::cmdDeleteStage()
{
    if (!AskYesNo(window_, QStringLiteral("ステージ%1を削除します。よろしいですか？").arg(session_.curStage + 1)))
        return;
    session_.doc.push(new DeleteStageCommand(session_.doc, session_.curStage));
}

void StageActions::cmdMoveStage(int by)
{
    const int to = session_.curStage + by;
    if (to < 0 || to >= kEditableStages)
        return;
    session_.doc.push(new MoveStageCommand(session_.doc, session_.curStage, by));
}

bool StageActions::shownStagePlayable()
{
    const EditorMap& map = session_.doc.map();
    const int stage = session_.curStage;
    const QString message = SaveCheckMessage(map, stage, true);
    if (!message.isEmpty()) {
        ShowError(window_, message);
        return false;
    }
    if (!StageHasContent(map, stage)) {
        ShowError(window_, QStringLiteral("このステージはオブジェクトを含んでいません。"));
        return false;
    }
    const int end = FirstEmptyStage(map);
    if (end < stage) {
        ShowError(window_, QStringLiteral("ステージ%1が空のため、このステージはファイルに保存されません。").arg(end + 1));
        return false;
    }
    return true;
}

QByteArray StageActions::playableFile()
{
    return shownStagePlayable() ? MapFileBytes(session_.doc.map(), session_.kinds) : QByteArray();
}

void StageActions::cmdTestPlay()
{
    if (testPlay_->isRunning()) {
        QMessageBox box(QMessageBox::Information, AppTitle(),
                        QStringLiteral("テストプレイ中です。ゲームを終了してから、もう一度テストプレイしてください。"),
                        QMessageBox::Ok, window_);
        box.exec();
        return;
    }
    const QByteArray file = playableFile();
    if (file.isEmpty())
        return;
    QString error;
    if (!testPlay_->start(file, session_.curStage + 1, &error))
        ShowError(window_, QStringLiteral("ゲーム（%1）を起動できませんでした。\n%2").arg(testPlay_->program(), error));
}

void StageActions::cmdTestPlayFrom(std::optional<QPoint> cell)
{
    if (!cell) {
        ShowError(window_, QStringLiteral("マウスカーソルをマップ上のスタートさせたいマスに置いてから、Shift+F5 を押してください。"));
        return;
    }
    if (testPlay_->isRunning()) {
        cmdTestPlay();  // says that a test play runs
        return;
    }
    if (!shownStagePlayable())
        return;
    // A scratch copy with the start moved: the map and its file keep their own start.
    const QByteArray file = FileStartingAt(session_.doc.map(), session_.kinds, session_.curStage, cell->x(), cell->y());
    QString error;
    if (!testPlay_->start(file, session_.curStage + 1, &error))
        ShowError(window_, QStringLiteral("ゲーム（%1）を起動できませんでした。\n%2").arg(testPlay_->program(), error));
}

void StageActions::cmdCheckAll()
{
    if (check_->isRunning()) {
        if (checkingAll_ && checkAll_)
            checkAll_->show();
        else if (checkProgress_)
            checkProgress_->show();
        return;
    }
    const EditorMap& map = session_.doc.map();
    const QString message = SaveCheckMessage(map, session_.curStage, false);
    if (!message.isEmpty()) {
        ShowError(window_, message);
        return;
    }
    // The stages the file holds: those before the first empty one.
    const int end = std::min(FirstEmptyStage(map), kEditableStages);
    if (end == 0) {
        ShowError(window_, QStringLiteral("このファイルにはオブジェクトを含むステージがありません。"));
        return;
    }
    QList<int> numbers;
    QList<QPair<int, QString>> rows;
    for (int s = 0; s < end; ++s) {
        numbers << s + 1;
        rows.append({s + 1, map.stages[s].title});
    }
    session_.checkMark.reset();
    emit changed();
    QString error;
    if (!check_->startAll(MapFileBytes(map, session_.kinds), numbers, &error)) {
        ShowError(window_, QStringLiteral("検証を実行できませんでした。\n%1").arg(error));
        return;
    }
    checkingAll_ = true;
    if (!checkAll_) {
        checkAll_ = new FrmCheckAll(window_);
        connect(checkAll_, &FrmCheckAll::stageChosen, this, &StageActions::showStageAsked);
        connect(checkAll_, &FrmCheckAll::cancelRequested, check_, &StageCheck::cancel);
    }
    checkAll_->begin(rows);
    checkAll_->show();
    checkAll_->raise();
}

void StageActions::cmdCheck()
{
    if (check_->isRunning()) {
        if (checkProgress_)
            checkProgress_->show();
        return;
    }
    const QByteArray file = playableFile();
    if (file.isEmpty())
        return;
    session_.checkMark.reset();
    emit changed();
    QString error;
    if (!check_->start(file, session_.curStage + 1, &error)) {
        ShowError(window_, QStringLiteral("検証を実行できませんでした。\n%1").arg(error));
        return;
    }
    if (!checkProgress_) {
        checkProgress_ = new QProgressDialog(window_);
        checkProgress_->setObjectName(QStringLiteral("frmCheckProgress"));
        checkProgress_->setWindowTitle(QStringLiteral("検証"));
        checkProgress_->setCancelButtonText(QStringLiteral("キャンセル"));
        checkProgress_->setWindowModality(Qt::NonModal);
        checkProgress_->setAutoClose(false);
        checkProgress_->setAutoReset(false);
        connect(checkProgress_, &QProgressDialog::canceled, check_, &StageCheck::cancel);
    }
    checkProgress_->setLabelText(QStringLiteral("ステージ%1がクリアできるか調べています...").arg(session_.curStage + 1));
    checkProgress_->setRange(0, 0);
    checkProgress_->setValue(0);
    checkProgress_->show();
}

void StageActions::showCheckResult(const SolverResult& r)
{
    if (checkProgress_)
        checkProgress_->hide();
    QMessageBox box(window_);
    box.setObjectName(QStringLiteral("frmCheckResult"));
    box.setWindowTitle(QStringLiteral("検証"));
    QPushButton* replay = nullptr;
    // The run's tightest timing, marked on the canvas as the furthest point is.
    auto markWindow = [&](const QString& label) {
        session_.checkMark = r.window;
        emit showMapPoint(r.window);
        emit changed();
        return QStringLiteral("\n%1：%2 フレーム（列 %3, 行 %4、赤い枠）")
            .arg(label)
            .arg(r.windowFrames)
            .arg(FloorDiv(r.window.x(), kCell))
            .arg(FloorDiv(r.window.y(), kCell));
    };
    // Not finished only because its run is timed too tightly.
    const bool unfair = r.outcome == SolverResult::OverBudget && r.hasWindow && !r.hasFurthest;
    if (r.outcome == SolverResult::Finished) {
        box.setIcon(QMessageBox::Information);
        QString text = QStringLiteral("クリア可能 (%1 秒)").arg(r.gameSeconds, 0, 'f', 1);
        if (r.hasWindow)
            text += markWindow(QStringLiteral("最も厳しいタイミング"));
        box.setText(text);
        if (check_->hasScript())
            replay = box.addButton(QStringLiteral("解を再生"), QMessageBox::ActionRole);
    } else {
        box.setIcon(QMessageBox::Warning);
        QString text = QStringLiteral("クリアできませんでした");
        if (unfair)
            text += markWindow(QStringLiteral("タイミングが厳しすぎます"));
        else if (r.outcome == SolverResult::OverBudget)
            text += QStringLiteral("\n（探索の上限までにゴールに着けませんでした）");
        else if (r.reason == QLatin1String("no start marker"))
            text += QStringLiteral("\n（スタートポジションがありません）");
        else if (r.reason == QLatin1String("no goal"))
            text += QStringLiteral("\n（ゴールがありません）");
        else if (!r.reason.isEmpty())
            text += QStringLiteral("\n（%1）").arg(r.reason);
        if (r.hasFurthest) {
            session_.checkMark = r.furthest;
            text += QStringLiteral("\n最も遠くまで進んだ地点：列 %1, 行 %2（赤い枠）")
                        .arg(FloorDiv(r.furthest.x(), kCell))
                        .arg(FloorDiv(r.furthest.y(), kCell));
            emit showMapPoint(r.furthest);
            emit changed();
        }
        box.setText(text);
    }
    box.addButton(QMessageBox::Ok);
    box.exec();
    if (replay && box.clickedButton() == replay) {
        // In the game's own window when the game is there, else as the headless game's shots.
        QString error;
        const QString game = testPlay_->program();
        const bool started = QFileInfo(game).isExecutable() ? check_->startGameReplay(game, &error) : check_->startReplay(&error);
        if (!started)
            ShowError(window_, QStringLiteral("解を再生できませんでした。\n%1").arg(error));
    }
}

void StageActions::showReplay(const QStringList& shots, const QString& message)
{
    if (shots.isEmpty()) {
        ShowError(window_, QStringLiteral("解を再生できませんでした。\n%1").arg(message));
        return;
    }
    auto* replay = new FrmReplay(shots, window_);
    replay->setAttribute(Qt::WA_DeleteOnClose);
    replay->show();
}

}  // namespace pipoedit
