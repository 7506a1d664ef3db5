#include "model/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pipoedit {

namespace {

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The permissions a file made with open(..., 0666) would get; the temporary file is private.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // A new file beside the old one, created under a name of its own (never an existing file or
    // a planted link), and renamed over the old one once every byte is on the disk: a full disk
    // leaves the old file as it was, and a link at `path` is replaced, not written through.
    // A hidden name, so that no list of stage files offers it meanwhile.
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!temp.open())
        return fail(temp.errorString());
    const int fd = temp.handle();
    // Written with the system's calls, so that a full disk gives its own reason ("No space left
    // on device") rather than a short write without one.
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(systemText(n < 0 ? errno : ENOSPC));
        written += n;
    }
    if (fchmod(fd, newFileMode()) != 0 || fsync(fd) != 0)
        return fail(systemText(errno));
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(systemText(errno));
    temp.setAutoRemove(false);
    return true;
}

}  // namespace pipoedit
