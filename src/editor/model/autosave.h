#pragma once
// Autosave: while the map has unsaved edits, it is written to its recovery file every minute
// and whenever asked (the editor asks at each stage change); once the edits are saved or given
// up, the recovery file goes.

#include "model/map_document.h"
#include "model/recovery_file.h"

#include <QObject>
#include <QTimer>

namespace pipoedit {

class Autosave : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 60 * 1000;

    Autosave(MapDocument& doc, const QString& folder, QObject* parent = nullptr);

    // The map now belongs to another file (opened, saved under a name, new: empty path). The
    // recovery file of the one before goes.
    void setFile(const QString& filePath, const QString& fileName);
    void setStage(int stage) { stage_ = stage; }

    // Writes the recovery file if there are edits it does not hold yet; removes it when the map
    // has no unsaved edits. False when it could not be written (and says why, once per failure).
    bool writeNow();
    // Removes the recovery file (after a save, or a quit that gives the edits up).
    void discard();

    QString path() const { return RecoveryPath(folder_, filePath_, pid_); }
    bool hasFile() const { return written_; }

signals:
    void writeFailed(const QString& path, const QString& error);

private:
    MapDocument& doc_;
    QString folder_;
    QString filePath_;
    QString fileName_;
    qint64 pid_;
    int stage_ = 0;
    // Counts the edits (done and undone); the recovery file holds the map as of writtenAt_.
    quint64 generation_ = 1;
    quint64 writtenAt_ = 0;
    bool written_ = false;
    bool failing_ = false;
    QTimer timer_{this};
};

}  // namespace pipoedit
