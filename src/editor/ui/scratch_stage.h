#pragma once
// A stage file written for the game to read once: a fresh name in the game's stage folder that
// never stands for a user's file, removed when the object goes.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace pipoedit {

class ScratchStage {
public:
    // False with `error` set when the file could not be written.
    bool write(const QString& stageFolder, const QByteArray& bytes, QString* error);
    // The file's name inside the stage folder.
    QString name() const;
    bool isOpen() const { return file_ != nullptr; }
    void remove() { file_.reset(); }
    // Starts the program that reads the file; when it does not start, the file goes and
    // `error` says why.
    bool startReader(QProcess& process, QString* error);

private:
    std::unique_ptr<QTemporaryFile> file_;
};

}  // namespace pipoedit
