#include "model/whole_file.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace pipoedit {

namespace {

QString ReasonText(int reason)
{
    return reason ? QString::fromLocal8Bit(std::strerror(reason)) : QStringLiteral("書き込みに失敗しました");
}

}  // namespace

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // A new file beside the old one, created exclusively under a name of its own and renamed
    // over it once every byte is on the disk: a full disk leaves the old file as it was, and a
    // link planted at the name is replaced, never written through.
    const QFileInfo target(path);
    QTemporaryFile scratch(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!scratch.open()) {
        if (error) *error = ReasonText(errno);
        return false;
    }
    bool written = scratch.write(bytes) == bytes.size() && scratch.flush();
    int reason = errno;
    if (written && ::fsync(scratch.handle()) != 0) {
        written = false;
        reason = errno;
    }
    if (written) {
        scratch.close();
        if (std::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) == 0) {
            scratch.setAutoRemove(false);
            return true;
        }
        reason = errno;
    }
    if (error) *error = ReasonText(reason);
    return false;  // the scratch file is removed as it goes out of scope
}

}  // namespace pipoedit
