#include "ui/stage_check.h"

#include "model/replay_script.h"
#include "model/scratch_files.h"
#include "model/small_file.h"
#include "model/whole_file.h"

#include <QDir>
#include <QFileInfo>

namespace pipoedit {

namespace {

// A shot every 100 ms of game time, for at most a minute and a half of play.
constexpr int kShotEveryMs = 100;
constexpr int kMaxShots = 900;
// The solver's scripts are a few kilobytes; the game reads none larger than this.
constexpr qint64 kScriptLimit = 64 * 1024 * 1024;

void stop(QProcess* p)
{
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->kill();
    p->waitForFinished(2000);
}

}  // namespace

StageCheck::StageCheck(const QString& gameDir, const QString& stageFolder, const QString& solver, const QString& headless,
                       QObject* parent)
    : QObject(parent), gameDir_(gameDir), stageFolder_(stageFolder), solver_(solver), headless_(headless)
{
}

StageCheck::~StageCheck()
{
    if (process_)
        process_->disconnect(this);
    if (replay_)
        replay_->disconnect(this);
    stop(process_);
    stop(replay_);
}

bool StageCheck::start(const QByteArray& stageFile, int stageNumber, QString* error)
{
    return launch(stageFile, {stageNumber}, false, error);
}

bool StageCheck::startAll(const QByteArray& stageFile, const QList<int>& stageNumbers, QString* error)
{
    return launch(stageFile, stageNumbers, true, error);
}

bool StageCheck::launch(const QByteArray& stageFile, const QList<int>& stageNumbers, bool several, QString* error)
{
    if (isRunning() || stageNumbers.isEmpty())
        return false;
    stop(replay_);
    work_ = std::make_unique<QTemporaryDir>(ScratchWorkPattern());
    if (!work_->isValid()) {
        if (error)
            *error = work_->errorString();
        return false;
    }
    if (!scratch_.write(stageFolder_, stageFile, error))
        return false;
    stageNumber_ = stageNumbers.first();
    stages_ = stageNumbers;
    several_ = several;
    searched_.clear();
    cancelled_ = false;
    errorTail_.clear();
    errorBuffer_.clear();
    delete process_;
    process_ = new QProcess(this);
    process_->setWorkingDirectory(gameDir_);
    process_->setProgram(solver_);
    QStringList arguments{QStringLiteral("--data"), gameDir_, QStringLiteral("--progress"), QStringLiteral("--write-scripts"),
                          work_->path(), scratch_.name()};
    for (int stage : stageNumbers)
        arguments << QString::number(stage);
    process_->setArguments(arguments);
    connect(process_, &QProcess::readyReadStandardError, this, [this] { readProgress(); });
    connect(process_, &QProcess::finished, this, [this] { solverEnded(); });
    return scratch_.startReader(*process_, error);
}

void StageCheck::cancel()
{
    if (!isRunning())
        return;
    cancelled_ = true;
    process_->kill();
}

void StageCheck::readProgress()
{
    // Whole lines only: a line cut between two reads is finished by the next.
    errorBuffer_ += process_->readAllStandardError();
    int end;
    while ((end = errorBuffer_.indexOf('\n')) >= 0) {
        const QByteArray line = errorBuffer_.left(end + 1);
        errorBuffer_.remove(0, end + 1);
        qint64 searched = 0;
        qint64 budget = 0;
        if (ParseSolverProgress(QString::fromUtf8(line), searched, budget)) {
            if (!several_) {
                emit progress(searched, budget);
            } else {
                // A run over several stages: the stages' searches together against their budgets.
                const QStringList words = QString::fromUtf8(line).simplified().split(QLatin1Char(' '));
                searched_[words.value(1).toInt()] = searched;
                qint64 sum = 0;
                for (qint64 n : std::as_const(searched_))
                    sum += n;
                emit progress(sum, budget * stages_.size());
            }
        } else {
            errorTail_ += line;
            errorTail_ = errorTail_.right(2000);
        }
    }
}

void StageCheck::solverEnded()
{
    readProgress();
    errorTail_ += errorBuffer_;
    errorBuffer_.clear();
    if (cancelled_) {
        emit failed(QString());
        return;
    }
    SolverResult result;
    const QString out = QString::fromUtf8(process_->readAllStandardOutput());
    if (several_ && process_->exitStatus() == QProcess::NormalExit) {
        QList<QPair<int, SolverResult>> results;
        for (int stage : std::as_const(stages_))
            if (ParseSolverOutput(out, stage, result))
                results.append({stage, result});
        if (!results.isEmpty()) {
            emit finishedAll(results);
            return;
        }
    }
    if (process_->exitStatus() == QProcess::NormalExit && ParseSolverOutput(out, stageNumber_, result)) {
        seed_ = result.seed;
        emit finished(result);
        return;
    }
    QString message = QString::fromLocal8Bit(errorTail_).trimmed();
    if (message.isEmpty())
        message = process_->exitStatus() == QProcess::NormalExit ? QStringLiteral("exit %1").arg(process_->exitCode())
                                                                 : process_->errorString();
    emit failed(message);
}

QString StageCheck::scriptName() const
{
    // As the solver names it: the file, the stage and the seed of the run it showed.
    return QFileInfo(scratch_.name()).completeBaseName() + QStringLiteral("-%1-seed%2.txt").arg(stageNumber_).arg(seed_);
}

bool StageCheck::hasScript() const
{
    return work_ && scratch_.isOpen() && QFileInfo::exists(QDir(work_->path()).filePath(scriptName()));
}

bool StageCheck::startReplay(QString* error)
{
    if (!hasScript() || (replay_ && replay_->state() != QProcess::NotRunning))
        return false;
    QDir work(work_->path());
    const SmallFileRead in = ReadSmallFile(work.filePath(scriptName()), kScriptLimit);
    if (!in.ok()) {
        if (error)
            *error = RefusalText(in, kScriptLimit);
        return false;
    }
    const QString shots = work.filePath(QStringLiteral("shots"));
    QDir(shots).removeRecursively();
    work.mkpath(QStringLiteral("shots"));
    const QString script = work.filePath(QStringLiteral("replay.txt"));
    if (!SaveWholeFile(script, AddReplayShots(in.bytes, shots, kShotEveryMs, kMaxShots), error))
        return false;
    delete replay_;
    replay_ = new QProcess(this);
    replay_->setWorkingDirectory(gameDir_);
    replay_->setProgram(headless_);
    replay_->setArguments({QStringLiteral("--data"), gameDir_, QStringLiteral("--nosound"), script});
    replay_->setStandardOutputFile(QProcess::nullDevice());
    connect(replay_, &QProcess::finished, this, [this] { replayEnded(); });
    replay_->start();
    if (!replay_->waitForStarted(5000)) {
        if (error)
            *error = replay_->errorString();
        return false;
    }
    return true;
}

bool StageCheck::startGameReplay(const QString& game, QString* error)
{
    if (!hasScript())
        return false;
    if (gameReplay_ && gameReplay_->state() != QProcess::NotRunning)
        return true;  // the game shows it already
    const QDir work(work_->path());
    const QString script = work.filePath(scriptName());
    delete gameReplay_;
    gameReplay_ = new QProcess(this);
    // The run's dump at its end lands in the scratch folder.
    gameReplay_->setWorkingDirectory(work.path());
    gameReplay_->setProgram(game);
    gameReplay_->setArguments({QStringLiteral("--data"), gameDir_, QStringLiteral("--window"), QStringLiteral("--replay"), script});
    gameReplay_->setStandardOutputFile(QProcess::nullDevice());
    gameReplay_->start();
    if (!gameReplay_->waitForStarted(5000)) {
        if (error)
            *error = gameReplay_->errorString();
        return false;
    }
    return true;
}

void StageCheck::replayEnded()
{
    const QDir shots(QDir(work_->path()).filePath(QStringLiteral("shots")));
    QStringList files;
    for (const QString& f : shots.entryList({QStringLiteral("shot-*.bmp")}, QDir::Files, QDir::Name))
        files << shots.filePath(f);
    QString message;
    if (files.isEmpty()) {
        message = QString::fromLocal8Bit(replay_->readAllStandardError()).trimmed();
        if (message.isEmpty())
            message = QStringLiteral("exit %1").arg(replay_->exitCode());
    }
    emit replayReady(files, message);
}

}  // namespace pipoedit
