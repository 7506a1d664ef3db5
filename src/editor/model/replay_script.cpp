#include "model/replay_script.h"

#include <QDir>
#include <QList>

namespace pipoedit {

QByteArray AddReplayShots(const QByteArray& script, const QString& shotDir, int everyMs, int maxShots)
{
    QByteArray out;
    bool started = false;
    int sinceShot = 0;
    int shots = 0;
    auto shot = [&] {
        if (shots >= maxShots)
            return;
        out += "shot " + QDir(shotDir).filePath(QStringLiteral("shot-%1.bmp").arg(shots++, 5, 10, QLatin1Char('0'))).toUtf8() + '\n';
    };
    for (const QByteArray& raw : script.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("dump"))
            continue;
        if (!line.startsWith("wait ")) {
            out += line + '\n';
            continue;
        }
        bool ok = false;
        int ms = line.mid(5).trimmed().toInt(&ok);
        if (!ok || !started || shots >= maxShots) {
            out += line + '\n';
            started = true;
            continue;
        }
        while (ms > 0) {
            const int piece = std::min(ms, everyMs - sinceShot);
            out += "wait " + QByteArray::number(piece) + '\n';
            ms -= piece;
            sinceShot += piece;
            if (sinceShot >= everyMs) {
                shot();
                sinceShot = 0;
            }
        }
    }
    return out;
}

}  // namespace pipoedit
