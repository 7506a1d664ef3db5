#include "model/whole_file.h"

#include "platform/file_write.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace pipoedit {

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // A new file beside the old one, created under a name of its own and renamed over it once
    // every byte is on the disk: a full disk leaves the old file as it was, and a link planted
    // at the name is replaced, never written through.
    errno = 0;
    if (platform::replace_file(QFile::encodeName(path).toStdString(), bytes.constData(), size_t(bytes.size()), true))
        return true;
    if (error) {
        const int reason = errno;
        *error = reason ? QString::fromLocal8Bit(std::strerror(reason)) : QStringLiteral("書き込みに失敗しました");
    }
    return false;
}

}  // namespace pipoedit
