#pragma once

#include <QByteArray>
#include <QString>

namespace pipoedit {

// Puts `bytes` in place of the file at `path`, or leaves the old file as it was (a full disk,
// a folder that cannot be written); then false, with the reason in *error. A link at `path`
// is replaced by the new file, not followed.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace pipoedit
