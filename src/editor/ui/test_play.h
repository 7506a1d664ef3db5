#pragma once
// Test play: the map written to a scratch stage file and the game started in a window at one of
// its stages. The editor goes on while the game runs; the scratch file goes when the game ends.

#include "ui/scratch_stage.h"

#include <QObject>
#include <QProcess>

namespace pipoedit {

class TestPlay : public QObject {
    Q_OBJECT
public:
    // The game runs in `gameDir` and reads the scratch file from `stageFolder`.
    TestPlay(const QString& gameDir, const QString& stageFolder, const QString& program, QObject* parent = nullptr);
    ~TestPlay() override;

    void setProgram(const QString& program) { program_ = program; }
    QString program() const { return program_; }
    bool isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

    // Writes the stage file and starts the game at `stageNumber` (1-based). False with `error`
    // set when the file could not be written or the program could not start.
    bool start(const QByteArray& stageFile, int stageNumber, QString* error);
    // The scratch file's name while the game runs.
    QString stageFileName() const { return scratch_.name(); }

signals:
    // The game ended; `failure` is empty when it ended normally, else what it reported.
    void finished(const QString& failure);

private:
    void ended();

    QString gameDir_;
    QString stageFolder_;
    QString program_;
    QProcess* process_ = nullptr;
    ScratchStage scratch_;
};

}  // namespace pipoedit
