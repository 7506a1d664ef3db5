#include "editor_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

QByteArray EditorFixture::objDat() { return "A 0,0\nB 32,0\nC 64, 0\n@\n"; }

QByteArray EditorFixture::enemyDat()
{
    return "a 0,0 1,8 32,32\r\nb 0,64 3,6 48,48\r\nc 0,160 0,0 32,16\r\n@\r\n";
}

bool WriteTestFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

qint64 DeadProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

static void writeBitmap(const QString& path, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // A distinct colour per 32 x 32 cell, so that copies from the wrong place show.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (((x / 32) + (y / 32)) % 2)
                image.setPixel(x, y, qRgb(qRed(colour) / 2, qGreen(colour) / 2 + 64, qBlue(colour) / 2));
    image.save(path, "BMP");
}

EditorFixture::EditorFixture(bool withData)
{
    QDir root(dir.path());
    root.mkpath(QStringLiteral("editor"));
    root.mkpath(QStringLiteral("stg"));
    if (!withData)
        return;
    root.mkpath(QStringLiteral("bmp"));
    WriteTestFile(root.filePath(QStringLiteral("obj.dat")), objDat());
    WriteTestFile(root.filePath(QStringLiteral("enemy.dat")), enemyDat());
    writeBitmap(root.filePath(QStringLiteral("bmp/chip.bmp")), 320, 320, qRgb(200, 120, 40));
    writeBitmap(root.filePath(QStringLiteral("bmp/enemy.bmp")), 320, 320, qRgb(220, 40, 200));
    writeBitmap(root.filePath(QStringLiteral("bmp/chr.bmp")), 320, 320, qRgb(40, 200, 240));
}

void EditorFixture::writeStage(const QString& name, const QByteArray& bytes) const
{
    WriteTestFile(stgDir() + QLatin1Char('/') + name, bytes);
}

QByteArray EditorFixture::readStage(const QString& name) const
{
    QFile f(stgDir() + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
