#include "ui/test_play.h"

namespace pipoedit {

TestPlay::TestPlay(const QString& gameDir, const QString& stageFolder, const QString& program, QObject* parent)
    : QObject(parent), gameDir_(gameDir), stageFolder_(stageFolder), program_(program)
{
}

TestPlay::~TestPlay()
{
    // The editor is closing: the game goes with it, and the scratch file after it.
    if (isRunning()) {
        process_->disconnect(this);
        process_->terminate();
        if (!process_->waitForFinished(2000))
            process_->kill();
        process_->waitForFinished(1000);
    }
}

bool TestPlay::start(const QByteArray& stageFile, int stageNumber, QString* error)
{
    if (isRunning())
        return false;
    if (!scratch_.write(stageFolder_, stageFile, error))
        return false;
    delete process_;
    process_ = new QProcess(this);
    process_->setWorkingDirectory(gameDir_);
    process_->setProgram(program_);
    process_->setArguments({QStringLiteral("--window"), QStringLiteral("--stage"),
                            QStringLiteral("%1:%2").arg(scratch_.name()).arg(stageNumber)});
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->setStandardOutputFile(QProcess::nullDevice());
    connect(process_, &QProcess::finished, this, [this] { ended(); });
    return scratch_.startReader(*process_, error);
}

void TestPlay::ended()
{
    scratch_.remove();
    QString failure;
    if (process_->exitStatus() != QProcess::NormalExit)
        failure = process_->errorString();
    else if (process_->exitCode() != 0)
        failure = QString::fromLocal8Bit(process_->readAllStandardError()).trimmed();
    if (failure.isEmpty() && (process_->exitStatus() != QProcess::NormalExit || process_->exitCode() != 0))
        failure = QStringLiteral("exit %1").arg(process_->exitCode());
    emit finished(failure);
}

}  // namespace pipoedit
