#pragma once
// The stage check: the map written to a scratch stage file and the solver run on one stage in
// the background, reporting its progress; then the run it found replayed in the game's window
// (pipola --replay), or through the headless game as a series of screen shots.

#include "model/solver_report.h"
#include "ui/scratch_stage.h"

#include <QMap>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace pipoedit {

class StageCheck : public QObject {
    Q_OBJECT
public:
    // The programs run in `gameDir` and read the scratch file from `stageFolder`.
    StageCheck(const QString& gameDir, const QString& stageFolder, const QString& solver, const QString& headless,
               QObject* parent = nullptr);
    ~StageCheck() override;

    void setSolver(const QString& program) { solver_ = program; }
    void setHeadless(const QString& program) { headless_ = program; }
    bool isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

    // Starts the solver on stage `stageNumber` (1-based) of the stage file. False with `error`
    // set when it cannot start.
    bool start(const QByteArray& stageFile, int stageNumber, QString* error);
    // Starts the solver on several stages of the file in one run; the results come together
    // through finishedAll.
    bool startAll(const QByteArray& stageFile, const QList<int>& stageNumbers, QString* error);
    void cancel();

    // After a finished result: plays the script through the headless game into shots.
    bool hasScript() const;
    bool startReplay(QString* error);
    // After a finished result: plays the run in the game's own window (`game` --replay), at
    // its pace, with the viewer's keys. False with `error` when the game cannot start.
    bool startGameReplay(const QString& game, QString* error);

signals:
    void progress(qint64 searched, qint64 budget);
    // The solver ended with a result for the stage.
    void finished(const SolverResult& result);
    // The run over several stages ended: a result for each stage asked, in order; a stage the
    // solver gave no line for is missing from `results`.
    void finishedAll(const QList<QPair<int, SolverResult>>& results);
    // The solver ended without a result (or was cancelled: `message` empty).
    void failed(const QString& message);
    // The replay's shots, in order; empty with `message` when it failed.
    void replayReady(const QStringList& shots, const QString& message);

private:
    bool launch(const QByteArray& stageFile, const QList<int>& stageNumbers, bool several, QString* error);
    void readProgress();
    void solverEnded();
    QString scriptName() const;
    void replayEnded();

    QString gameDir_;
    QString stageFolder_;
    QString solver_;
    QString headless_;
    int stageNumber_ = 0;
    qint64 seed_ = 1;  // the seed of the run the solver showed, which its script is named by
    QList<int> stages_;  // the stages asked
    bool several_ = false;  // the results go out together
    QMap<int, qint64> searched_;
    bool cancelled_ = false;
    QProcess* process_ = nullptr;
    QProcess* replay_ = nullptr;
    QProcess* gameReplay_ = nullptr;
    QByteArray errorBuffer_;
    QByteArray errorTail_;
    ScratchStage scratch_;
    std::unique_ptr<QTemporaryDir> work_;
};

}  // namespace pipoedit
