#pragma once
// What the editor remembers between runs: the window's size and place, the grid, the zoom, the
// files used last and their folder. Kept with QSettings in the user's config folder
// ($XDG_CONFIG_HOME/pipola/pipoedit.ini). A settings file that is not a plain file (a link, a
// pipe) or is absurdly large is neither read nor written: the editor starts with the defaults.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace pipoedit {

class EditorSettings {
public:
    // The user's own settings file.
    EditorSettings();
    // The settings in `file`.
    explicit EditorSettings(const QString& file);

    static QString defaultFile();
    static constexpr int kRecentFiles = 8;
    // A larger file is not ours: the editor writes a few hundred bytes.
    static constexpr qint64 kMaxFileBytes = 64 * 1024;

    QString file() const { return file_; }
    // False when the file was refused (see above); nothing is written then.
    bool usable() const { return usable_; }

    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);
    bool showGrid() const;
    void setShowGrid(bool on);
    // Canvas pixels per cell; 0 when none is remembered.
    int cellPx() const;
    void setCellPx(int cellPx);
    // Full paths, the most recent first, at most kRecentFiles, each once.
    QStringList recentFiles() const;
    // Puts a file first in the list of recent files and remembers its folder.
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);
    // The folder of the file opened or saved last.
    QString lastFolder() const;

    // Writes what changed; false when it could not be written (or the file was refused).
    bool sync();

private:
    QString file_;
    bool usable_ = false;
    // The values, read at the start and written whole by sync().
    QVariantMap values_;
};

}  // namespace pipoedit
