#include "model/small_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pipoedit {

namespace {

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

SmallFileRead ReadSmallFile(const QString& path, qint64 limit)
{
    SmallFileRead result;
    // Opening without waiting: a FIFO with no writer would otherwise hold the editor forever.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        result.refusal = error == ENOENT || error == ENOTDIR ? SmallFileRead::Missing : SmallFileRead::Unreadable;
        result.systemError = systemText(error);
        return result;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        result.refusal = SmallFileRead::Unreadable;
        result.systemError = systemText(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.refusal = SmallFileRead::Folder;
    } else if (!S_ISREG(info.st_mode)) {
        result.refusal = SmallFileRead::NotRegular;
    } else if (info.st_size > limit) {
        result.refusal = SmallFileRead::TooLarge;
    }
    if (result.refusal != SmallFileRead::None) {
        close(fd);
        return result;
    }
    // The file may grow while it is read: one byte past the limit is enough to refuse it.
    QByteArray bytes;
    bytes.resize(qsizetype(std::min<qint64>(info.st_size, limit) + 1));
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.refusal = SmallFileRead::Unreadable;
            result.systemError = systemText(errno);
            close(fd);
            return result;
        }
        if (n == 0)
            break;
        got += n;
        if (got == bytes.size() && got <= limit)
            bytes.resize(qsizetype(std::min<qint64>(limit + 1, 2 * bytes.size())));
    }
    close(fd);
    if (got > limit) {
        result.refusal = SmallFileRead::TooLarge;
        return result;
    }
    bytes.resize(qsizetype(got));
    result.bytes = bytes;
    return result;
}

QString RefusalText(const SmallFileRead& read, qint64 limit)
{
    switch (read.refusal) {
    case SmallFileRead::None:
        return {};
    case SmallFileRead::Missing:
        return QStringLiteral("ファイルが見つかりません。");
    case SmallFileRead::Folder:
        return QStringLiteral("ファイルではなくフォルダです。");
    case SmallFileRead::NotRegular:
        return QStringLiteral("通常のファイルではありません（デバイスや名前付きパイプなど）。");
    case SmallFileRead::TooLarge:
        return QStringLiteral("ファイルが大きすぎます（%1 MB まで）。").arg(limit / (1024 * 1024));
    case SmallFileRead::Unreadable:
        return QStringLiteral("ファイルを読み込めません（%1）。").arg(read.systemError);
    }
    return {};
}

}  // namespace pipoedit
