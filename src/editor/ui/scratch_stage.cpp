#include "ui/scratch_stage.h"

#include "model/scratch_files.h"

#include <QDir>
#include <QFileInfo>

namespace pipoedit {

bool ScratchStage::write(const QString& stageFolder, const QByteArray& bytes, QString* error)
{
    file_.reset();
    // QTemporaryFile creates the name exclusively: an existing file is never written over.
    auto file = std::make_unique<QTemporaryFile>(QDir(stageFolder).filePath(ScratchStagePattern()));
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        if (error)
            *error = file->errorString();
        return false;
    }
    file_ = std::move(file);
    return true;
}

QString ScratchStage::name() const { return file_ ? QFileInfo(file_->fileName()).fileName() : QString(); }

bool ScratchStage::startReader(QProcess& process, QString* error)
{
    process.start();
    if (process.waitForStarted(5000))
        return true;
    if (error)
        *error = process.errorString();
    remove();
    return false;
}

}  // namespace pipoedit
