#include "model/whole_file.h"

#include <QSaveFile>

namespace pipoedit {

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Every byte must reach the temporary file before it may replace the old one: commit()
    // alone can report success after a write that failed (a full disk), and would then put
    // the cut-off file in the old one's place. A write the disk cuts short returns the part
    // it took without a reason; writing on until a write fails outright gets the system's
    // reason ("No space left on device") into the error text instead of "Unknown error".
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace pipoedit
