#pragma once
// A small game folder made for a test: kind tables, bitmaps, a stg folder and the editor's
// folder one level below it.

#include "model/kind_tables.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Writes a whole file; false when it could not be written.
bool WriteTestFile(const QString& path, const QByteArray& bytes);
// A process number that no process has any more (a child that has ended and been reaped).
qint64 DeadProcessId();

struct EditorFixture {
    // Kinds: map objects A, B, C; enemies a (32 high), b (48 high), c (16 high).
    static QByteArray objDat();
    static QByteArray enemyDat();
    // The kind tables read from those two (inline: programs without the model link this file).
    static pipoedit::KindTables kinds()
    {
        pipoedit::KindTables kinds;
        pipoedit::ParseObjKinds(kinds, objDat());
        pipoedit::ParseEnemyKinds(kinds, enemyDat());
        return kinds;
    }

    // withData false leaves out the kind tables and bitmaps.
    explicit EditorFixture(bool withData = true);

    QString gameDir() const { return dir.path(); }
    QString editorDir() const { return dir.path() + QStringLiteral("/editor"); }
    QString stgDir() const { return dir.path() + QStringLiteral("/stg"); }
    void writeStage(const QString& name, const QByteArray& bytes) const;
    QByteArray readStage(const QString& name) const;

    QTemporaryDir dir;
};
