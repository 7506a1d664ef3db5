#pragma once
// Reading a small file whole, safely: only a regular file is read (a FIFO, a device or a folder
// in its place is refused without waiting on it), and only up to a size limit, so that a link
// to /dev/zero or a huge file never fills the memory.

#include <QByteArray>
#include <QString>

namespace pipoedit {

// Far above any real stage file (the largest shipped one holds about 40 KB).
constexpr qint64 kStageFileLimit = 4 * 1024 * 1024;

struct SmallFileRead {
    enum Refusal { None,
                   Missing,
                   Folder,
                   NotRegular,  // a FIFO, a device, a socket
                   TooLarge,
                   Unreadable } refusal = None;
    QByteArray bytes;  // the whole file when refusal is None
    QString systemError;  // the system's reason for Missing and Unreadable
    bool ok() const { return refusal == None; }
};

SmallFileRead ReadSmallFile(const QString& path, qint64 limit);

// Why the file was refused, in Japanese for the editor's error box; empty when it was read.
QString RefusalText(const SmallFileRead& read, qint64 limit);

}  // namespace pipoedit
