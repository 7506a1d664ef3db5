#include "model/file_watch.h"

#include "model/small_file.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace pipoedit {

namespace {

// A second writer often writes in several steps: the file is looked at once it has been quiet
// this long.
constexpr int kSettleMs = 150;

const QByteArray kGone("gone");

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }

// The hash of what the file holds now; kGone when it is not there, the refusal for a file
// that cannot be read as a stage file (a FIFO put in its place, say).
QByteArray hashOnDisk(const QString& path)
{
    const SmallFileRead read = ReadSmallFile(path, kStageFileLimit);
    if (read.refusal == SmallFileRead::Missing)
        return kGone;
    if (!read.ok())
        return QByteArray::number(int(read.refusal));
    return hashOf(read.bytes);
}

}  // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { look(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
}

void FileWatch::watch(const QString& path, const QByteArray& contents)
{
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    settle_.stop();
    path_ = path;
    hash_ = reported_ = hashOf(contents);
    if (path_.isEmpty())
        return;
    // The folder too: a file replaced by a rename is a new file, which the watch on the old
    // one does not see.
    watcher_.addPath(QFileInfo(path_).absolutePath());
    rewatch();
}

void FileWatch::accept(const QByteArray& contents)
{
    hash_ = reported_ = hashOf(contents);
    rewatch();
}

bool FileWatch::changedOnDisk() const { return !path_.isEmpty() && hashOnDisk(path_) != hash_; }

void FileWatch::rewatch()
{
    if (!path_.isEmpty() && !watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
}

void FileWatch::look()
{
    if (path_.isEmpty())
        return;
    rewatch();
    const QByteArray now = hashOnDisk(path_);
    if (now == reported_)
        return;
    reported_ = now;
    if (now != hash_)
        emit changed(now == kGone);
}

}  // namespace pipoedit
