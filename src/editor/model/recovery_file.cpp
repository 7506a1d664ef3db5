#include "model/recovery_file.h"

#include "model/small_file.h"
#include "model/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace pipoedit {

namespace {

const QByteArray kMagic("PIPOEDIT-RECOVERY 1");
constexpr qint64 kRecoveryLimit = 16 * 1024 * 1024;  // a full map is well below 2 MB

QByteArray escaped(const QString& s) { return s.toUtf8().toPercentEncoding(QByteArray(" !\"#$&'()*+,-./:;<=>?@[]^_`{|}~")); }
QString unescaped(const QByteArray& b) { return QString::fromUtf8(QByteArray::fromPercentEncoding(b)); }

QByteArray processName(qint64 pid)
{
    const SmallFileRead read = ReadSmallFile(QStringLiteral("/proc/%1/comm").arg(pid), 4096);
    return read.bytes.trimmed();
}

bool toInt(const QByteArray& b, int& out)
{
    bool ok = false;
    const int v = b.toInt(&ok);
    if (ok)
        out = v;
    return ok;
}

}  // namespace

QString RecoveryFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = xdg.startsWith(QLatin1Char('/')) ? xdg : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/pipola");
}

QString RecoveryPath(const QString& folder, const QString& filePath, qint64 pid)
{
    if (filePath.isEmpty())
        return folder + QStringLiteral("/recovery-untitled-%1.txt").arg(pid);
    const QByteArray hash = QCryptographicHash::hash(filePath.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + QStringLiteral("/recovery-%1.txt").arg(QString::fromLatin1(hash));
}

QByteArray RecoveryBytes(const EditorMap& map, const RecoveryInfo& info)
{
    QByteArray out = kMagic + '\n';
    auto field = [&](const char* key, const QByteArray& value) { out += QByteArray(key) + '\t' + value + '\n'; };
    field("file", escaped(info.filePath));
    field("name", escaped(info.fileName));
    field("pid", QByteArray::number(info.pid));
    field("stage", QByteArray::number(info.stage));
    field("written", info.written.toUTC().toString(Qt::ISODate).toLatin1());
    field("lives", QByteArray::number(map.mapHeader.lives));
    field("version", escaped(map.mapHeader.version));
    field("clear", escaped(map.mapHeader.clearMessage));
    for (int s = 0; s < kStageSlots; ++s) {
        const EditorStage& st = map.stages[s];
        out += "stage-data\t" + QByteArray::number(s) + '\t' + QByteArray::number(st.gravity) + '\t' + escaped(st.title) + '\t' + escaped(st.music) + '\t' + escaped(st.bgUpper) + '\t' + escaped(st.bgLower) + '\t' + QByteArray::number(map.startPos[s].x) + '\t' + QByteArray::number(map.startPos[s].y) + '\n';
        for (int i = 0; i < kObjSlots; ++i) {
            const EditorObj& o = map.objs[s][i];
            if (o.kind != -1)
                out += "o\t" + QByteArray::number(i) + '\t' + QByteArray::number(o.x) + '\t' + QByteArray::number(o.y) + '\t' + QByteArray::number(o.kind) + '\n';
        }
        for (int i = 0; i < kEnemySlots; ++i) {
            const EditorEnemy& e = map.enemies[s][i];
            if (e.kind != -1)
                out += "e\t" + QByteArray::number(i) + '\t' + QByteArray::number(e.x) + '\t' + QByteArray::number(e.y) + '\t' + QByteArray::number(e.kind) + '\n';
        }
    }
    out += "end\n";
    return out;
}

bool ParseRecovery(const QByteArray& text, EditorMap& map, RecoveryInfo& info)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines[0] != kMagic)
        return false;
    auto read = MakeMap();
    NewMap(*read);
    RecoveryInfo got;
    int stage = -1;
    bool ended = false;
    for (qsizetype n = 1; n < lines.size() && !ended; ++n) {
        const QList<QByteArray> f = lines[n].split('\t');
        const QByteArray& key = f[0];
        if (key == "end") {
            ended = true;
        } else if (f.size() == 2) {
            if (key == "file")
                got.filePath = unescaped(f[1]);
            else if (key == "name")
                got.fileName = unescaped(f[1]);
            else if (key == "pid")
                got.pid = f[1].toLongLong();
            else if (key == "stage")
                toInt(f[1], got.stage);
            else if (key == "written")
                got.written = QDateTime::fromString(QString::fromLatin1(f[1]), Qt::ISODate);
            else if (key == "lives")
                toInt(f[1], read->mapHeader.lives);
            else if (key == "version")
                read->mapHeader.version = unescaped(f[1]);
            else if (key == "clear")
                read->mapHeader.clearMessage = unescaped(f[1]);
        } else if (key == "stage-data" && f.size() == 9) {
            if (!toInt(f[1], stage) || stage < 0 || stage >= kStageSlots)
                return false;
            EditorStage& st = read->stages[stage];
            toInt(f[2], st.gravity);
            st.title = unescaped(f[3]);
            st.music = unescaped(f[4]);
            st.bgUpper = unescaped(f[5]);
            st.bgLower = unescaped(f[6]);
            toInt(f[7], read->startPos[stage].x);
            toInt(f[8], read->startPos[stage].y);
        } else if ((key == "o" || key == "e") && f.size() == 5 && stage >= 0) {
            int slot = -1;
            EditorObj o;
            const int slotCount = key == "o" ? kObjSlots : kEnemySlots;
            if (!toInt(f[1], slot) || slot < 0 || slot >= slotCount || !toInt(f[2], o.x) || !toInt(f[3], o.y) || !toInt(f[4], o.kind) || o.kind < 0 || o.kind >= kKindSlots)
                return false;
            (key == "o" ? read->objs[stage][slot] : read->enemies[stage][slot]) = o;
        }
    }
    // A file cut off before its last line is not taken: it would give a part of the map.
    if (!ended)
        return false;
    got.stage = std::clamp(got.stage, 0, kEditableStages - 1);
    map = *read;
    info = got;
    return true;
}

bool ReadRecovery(const QString& path, EditorMap& map, RecoveryInfo& info)
{
    const SmallFileRead read = ReadSmallFile(path, kRecoveryLimit);
    return read.ok() && ParseRecovery(read.bytes, map, info);
}

bool WriteRecovery(const QString& path, const EditorMap& map, const RecoveryInfo& info, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("フォルダ %1 を作れません").arg(QFileInfo(path).absolutePath());
        return false;
    }
    return SaveWholeFile(path, RecoveryBytes(map, info), error);
}

QList<LeftRecovery> LeftRecoveries(const QString& folder)
{
    QList<LeftRecovery> found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("recovery-*.txt")}, QDir::Files)) {
        auto map = MakeMap();
        LeftRecovery left{dir.filePath(name), {}};
        if (!ReadRecovery(left.path, *map, left.info) || EditorRuns(left.info.pid))
            continue;
        found << left;
    }
    std::sort(found.begin(), found.end(), [](const LeftRecovery& a, const LeftRecovery& b) { return a.info.written > b.info.written; });
    return found;
}

bool ProcessRuns(qint64 pid) { return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM); }

bool EditorRuns(qint64 pid)
{
    if (pid <= 0 || pid == qint64(getpid()))
        return pid == qint64(getpid());
    if (!ProcessRuns(pid))
        return false;
    // A process number used again by another program after the editor died does not count;
    // an editor is the program itself, or one of this program's name (a test of the editor).
    const QByteArray name = processName(pid);
    return name == "pipoedit" || name == processName(getpid());
}

}  // namespace pipoedit
