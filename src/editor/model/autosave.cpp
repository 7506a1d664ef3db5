#include "model/autosave.h"

#include <QFile>

#include <unistd.h>

namespace pipoedit {

Autosave::Autosave(MapDocument& doc, const QString& folder, QObject* parent)
    : QObject(parent), doc_(doc), folder_(folder), pid_(getpid())
{
    connect(doc_.undoStack(), &QUndoStack::indexChanged, this, [this] { ++generation_; });
    connect(doc_.undoStack(), &QUndoStack::cleanChanged, this, [this] { ++generation_; });
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { writeNow(); });
    timer_.start();
}

void Autosave::setFile(const QString& filePath, const QString& fileName)
{
    if (filePath != filePath_)
        discard();
    filePath_ = filePath;
    fileName_ = fileName;
    ++generation_;
}

bool Autosave::writeNow()
{
    if (!doc_.isModified()) {
        discard();
        return true;
    }
    if (written_ && writtenAt_ == generation_)
        return true;
    RecoveryInfo info{filePath_, fileName_, pid_, stage_, QDateTime::currentDateTimeUtc()};
    QString error;
    if (!WriteRecovery(path(), doc_.map(), info, &error)) {
        if (!failing_)
            emit writeFailed(path(), error);
        failing_ = true;
        return false;
    }
    failing_ = false;
    written_ = true;
    writtenAt_ = generation_;
    return true;
}

void Autosave::discard()
{
    if (written_)
        QFile::remove(path());
    written_ = false;
    writtenAt_ = 0;
}

}  // namespace pipoedit
