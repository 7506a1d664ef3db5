#pragma once
// Stage files are Shift-JIS text in the Windows form (code page 932).

#include <QByteArray>
#include <QString>

namespace pipoedit {

// Decodes one line of a stage file.
QString DecodeCp932(const QByteArray& bytes);

// Encodes text for a stage file. The characters a Linux keyboard types for the wave dash, the
// full-width minus and the like are first mapped to the forms code page 932 holds. `ok` is
// cleared when a character has no code page 932 form at all.
QByteArray EncodeCp932(const QString& text, bool* ok = nullptr);

}  // namespace pipoedit
