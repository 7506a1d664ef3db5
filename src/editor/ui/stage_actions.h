#pragma once
// The stage menu's work on the shown stage: its text image, properties and shift, the stage
// list's insert, duplicate, delete and move, test play and the stage check.

#include "model/solver_report.h"

#include <QObject>

class QProgressDialog;
class QWidget;

namespace pipoedit {

struct EditorSession;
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
    void cmdDuplicateStage();
    void cmdDeleteStage();
    void cmdMoveStage(int by);
    void cmdTestPlay();
    void cmdCheck();

    TestPlay* testPlay() { return testPlay_; }
    StageCheck* stageCheck() { return check_; }
    // Closes the shift window with the main window.
    void closeShift();

signals:
    // Something the canvas shows changed (the check's mark).
    void changed();
    // A map point (map pixels) the canvas should bring into view.
    void showMapPoint(QPoint point);

private:
    // The map as a file for the game, for test play and the stage check; empty with a message
    // shown when the shown stage would not be in it.
    QByteArray playableFile();
    void showCheckResult(const SolverResult& result);
    void showReplay(const QStringList& shots, const QString& message);

    EditorSession& session_;
    QWidget* window_;
    FrmShift* frmShift_ = nullptr;
    TestPlay* testPlay_ = nullptr;
    StageCheck* check_ = nullptr;
    QProgressDialog* checkProgress_ = nullptr;
};

}  // namespace pipoedit
