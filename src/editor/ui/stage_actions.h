#pragma once
// The stage menu's work on the shown stage: its text image, properties and shift, the stage
// list's insert, duplicate, delete and move, test play and the stage check.

#include "model/solver_report.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QProgressDialog;
class QWidget;

namespace pipoedit {

struct EditorSession;
class FrmCheckAll;
class FrmShift;
class StageCheck;
class TestPlay;

class StageActions : public QObject {
    Q_OBJECT
public:
    // Dialogs open over `window`; the shift window stands beside it.
    StageActions(EditorSession& session, QWidget* window);

    void cmdTextImage();
    void cmdProperty();
    void cmdShift();
    void cmdInsertStage();
    void cmdInsertStageAfter();
    void cmdDuplicateStage();
    void cmdDeleteStage();
    void cmdMoveStage(int by);
    void cmdTestPlay();
    void cmdCheck();
    // Shift+F5: test play of the shown stage with the hero starting in `cell` (map pixels), the
    // cell under the mouse; none when the mouse has not been over the map.
    void cmdTestPlayFrom(std::optional<QPoint> cell);
    // Shift+F6: every stage of the file checked in one run, the results in a table.
    void cmdCheckAll();
    FrmCheckAll* checkAllWindow() { return checkAll_; }

    TestPlay* testPlay() { return testPlay_; }
    StageCheck* stageCheck() { return check_; }
    // Closes the shift window with the main window.
    void closeShift();

signals:
    // Something the canvas shows changed (the check's mark).
    void changed();
    // A map point (map pixels) the canvas should bring into view.
    void showMapPoint(QPoint point);
    // A stage (0-based) the stage list should show.
    void showStageAsked(int stage);

private:
    // The map as a file for the game, for test play and the stage check; empty with a message
    // shown when the shown stage would not be in it.
    QByteArray playableFile();
    // The checks of playableFile that the shown stage must pass to be played or checked.
    bool shownStagePlayable();
    void showCheckResult(const SolverResult& result);
    void showReplay(const QStringList& shots, const QString& message);

    EditorSession& session_;
    QWidget* window_;
    FrmShift* frmShift_ = nullptr;
    TestPlay* testPlay_ = nullptr;
    StageCheck* check_ = nullptr;
    QProgressDialog* checkProgress_ = nullptr;
    FrmCheckAll* checkAll_ = nullptr;
    bool checkingAll_ = false;
};

}  // namespace pipoedit
