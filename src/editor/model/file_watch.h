#pragma once
// Watches the open stage file for changes made behind the editor's back: another program
// writing it in place, or replacing it by a new file renamed over it (as most text editors
// save). It compares contents, not times: a file touched but not changed, or the editor's own
// save, is no change.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace pipoedit {

class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches the file at `path`, whose contents the editor holds are `contents` (as read or
    // as just saved). An empty path stops watching.
    void watch(const QString& path, const QByteArray& contents);
    // The file now holds `contents` (the editor saved it, or read it again).
    void accept(const QByteArray& contents);
    QString path() const { return path_; }

    // Whether the file on disk now holds something else than the editor read or saved. A file
    // that is gone counts as changed too.
    bool changedOnDisk() const;

signals:
    // The file's contents changed on disk; sent once for each new content. `gone` when the
    // file is no longer there.
    void changed(bool gone);

private:
    void look();
    void rewatch();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString path_;
    QByteArray hash_;  // of the contents the editor holds
    QByteArray reported_;  // of the contents last reported
};

}  // namespace pipoedit
