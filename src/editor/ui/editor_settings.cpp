#include "ui/editor_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace pipoedit {

namespace {

const QString kGeometry = QStringLiteral("window/geometry");
const QString kGrid = QStringLiteral("view/grid");
const QString kCellPx = QStringLiteral("view/cellPixels");
const QString kRecent = QStringLiteral("files/recent");
const QString kLastFolder = QStringLiteral("files/lastFolder");

// A file we may read and replace: absent, or a plain file of a sane size that is no link.
bool safeToUse(const QString& file)
{
    const QFileInfo info(file);
    if (info.isSymLink())
        return false;
    if (!info.exists())
        return true;
    return info.isFile() && info.size() <= EditorSettings::kMaxFileBytes;
}

}  // namespace

QString EditorSettings::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pipola/pipoedit.ini");
}

EditorSettings::EditorSettings() : EditorSettings(defaultFile()) {}

EditorSettings::EditorSettings(const QString& file) : file_(file), usable_(safeToUse(file))
{
    // A refused file is not opened at all: the settings live in memory for this run.
    if (!usable_ || !QFileInfo::exists(file_))
        return;
    QSettings stored(file_, QSettings::IniFormat);
    for (const QString& key : stored.allKeys())
        values_.insert(key, stored.value(key));
}

QByteArray EditorSettings::windowGeometry() const { return values_.value(kGeometry).toByteArray(); }
void EditorSettings::setWindowGeometry(const QByteArray& geometry) { values_.insert(kGeometry, geometry); }
bool EditorSettings::showGrid() const { return values_.value(kGrid, false).toBool(); }
void EditorSettings::setShowGrid(bool on) { values_.insert(kGrid, on); }
int EditorSettings::cellPx() const { return values_.value(kCellPx, 0).toInt(); }
void EditorSettings::setCellPx(int cellPx) { values_.insert(kCellPx, cellPx); }

QStringList EditorSettings::recentFiles() const
{
    QStringList files;
    for (const QString& f : values_.value(kRecent).toStringList())
        if (!f.isEmpty() && !files.contains(f) && files.size() < kRecentFiles)
            files << f;
    return files;
}

void EditorSettings::addRecentFile(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList files = recentFiles();
    files.removeAll(clean);
    files.prepend(clean);
    while (files.size() > kRecentFiles)
        files.removeLast();
    values_.insert(kRecent, files);
    values_.insert(kLastFolder, QFileInfo(clean).absolutePath());
}

void EditorSettings::removeRecentFile(const QString& path)
{
    QStringList files = values_.value(kRecent).toStringList();
    files.removeAll(path);
    values_.insert(kRecent, files);
}

QString EditorSettings::lastFolder() const { return values_.value(kLastFolder).toString(); }

bool EditorSettings::sync()
{
    if (!usable_)
        return false;
    // Looked at again: a link planted since the start is not written through.
    if (!safeToUse(file_))
        return false;
    if (!QDir().mkpath(QFileInfo(file_).absolutePath()))
        return false;
    // QSettings writes a new file beside the old one and renames it over it.
    QSettings stored(file_, QSettings::IniFormat);
    stored.clear();
    for (auto it = values_.cbegin(); it != values_.cend(); ++it)
        stored.setValue(it.key(), it.value());
    stored.sync();
    return stored.status() == QSettings::NoError;
}

}  // namespace pipoedit
