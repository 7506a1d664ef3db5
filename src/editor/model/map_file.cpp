#include "model/map_file.h"

#include "model/cp932.h"
#include "model/small_file.h"
#include "model/whole_file.h"

#include <QSet>

#include <algorithm>
#include <climits>

namespace pipoedit {

namespace {

const QByteArray kCrLf("\r\n");
const QString kStageMagic = QStringLiteral("PIPOLA-STAGE-VER_1.00");

struct Placed {
    int column;
    int row;
    char letter;
};

// Cells of a stage in the order they are written: map objects, enemies, then the start marker,
// so that the marker wins a shared cell.
struct StageCells {
    QList<Placed> objects;
    QList<Placed> enemies;
    Placed start{};
    int width = 1;
};

StageCells collectCells(const EditorMap& map, const KindTables& kinds, int stage)
{
    StageCells cells;
    int widest = 0;
    for (const EditorObj& o : map.objs[stage]) {
        widest = std::max(widest, FloorDiv(o.x, kCell));
        if (o.kind != -1)
            cells.objects.append({FloorDiv(o.x, kCell), FloorDiv(o.y, kCell), char('A' + o.kind)});
    }
    for (const EditorEnemy& e : map.enemies[stage]) {
        widest = std::max(widest, FloorDiv(e.x, kCell));
        if (e.kind != -1) {
            int row = FloorDiv(e.y + kinds.enemyHeight(e.kind) - kCell, kCell);
            cells.enemies.append({FloorDiv(e.x, kCell), row, char('a' + e.kind)});
        }
    }
    const StartPos& sp = map.startPos[stage];
    cells.start = {FloorDiv(sp.x, kCell), FloorDiv(sp.y + kCell, kCell), '*'};
    // The width covers the start marker's column too, or a marker right of the widest object
    // would be dropped.
    widest = std::max(widest, cells.start.column);
    cells.width = 1 + widest;
    return cells;
}

bool onMap(const Placed& p, int width)
{
    return p.column >= 0 && p.column < width && p.row >= 0 && p.row < kSavedRows;
}

bool sameCell(const Placed& a, const Placed& b) { return a.column == b.column && a.row == b.row; }

}  // namespace

int FirstEmptyStage(const EditorMap& map)
{
    for (int s = 0; s < kStageSlots; ++s)
        if (!StageHasContent(map, s))
            return s;
    return kStageSlots;
}

QList<QByteArray> BuildStageRows(const EditorMap& map, const KindTables& kinds, int stage)
{
    const StageCells cells = collectCells(map, kinds, stage);
    QList<QByteArray> rows(kSavedRows, QByteArray(cells.width, ' '));
    int lastRow = -1;
    auto put = [&](const Placed& p) {
        if (!onMap(p, cells.width))
            return;
        rows[p.row][p.column] = p.letter;
        lastRow = std::max(lastRow, p.row);
    };
    for (const Placed& p : cells.objects)
        put(p);
    for (const Placed& p : cells.enemies)
        put(p);
    // The marker counts as content of its row, so the "@" row goes below it rather than over it.
    put(cells.start);
    int atRow = lastRow + 1;
    if (atRow >= rows.size())
        rows.append(QByteArray());
    rows[atRow] = "@";
    rows.resize(atRow + 1);
    return rows;
}

QByteArray MapFileBytes(const EditorMap& map, const KindTables& kinds)
{
    QByteArray out;
    auto line = [&](const QByteArray& bytes) { out += bytes + kCrLf; };
    auto text = [&](const QString& s) { line(EncodeCp932(s)); };
    text(map.mapHeader.version);
    line(QByteArray::number(map.mapHeader.lives));
    const int end = FirstEmptyStage(map);
    for (int s = 0; s < end; ++s) {
        const EditorStage& st = map.stages[s];
        text(st.title);
        text(st.music);
        text(st.bgUpper);
        text(st.bgLower);
        line(QByteArray::number(st.gravity));
        for (const QByteArray& row : BuildStageRows(map, kinds, s))
            line(row);
    }
    if (end < kStageSlots) {
        line("end");
        text(map.mapHeader.clearMessage);
    }
    return out;
}

QStringList SaveLosses(const EditorMap& map, const KindTables& kinds)
{
    QStringList losses;
    // The game compares the first word with its magic exactly and reads nothing else otherwise.
    if (map.mapHeader.version != kStageMagic)
        losses << QStringLiteral("バージョンが「%1」ではないため、ゲームはこのファイルのステージを1つも読み込みません。").arg(kStageMagic);
    const int end = FirstEmptyStage(map);
    QStringList skipped;
    for (int s = end + 1; s < kStageSlots; ++s)
        if (StageHasContent(map, s))
            skipped << QStringLiteral("ステージ%1").arg(s + 1);
    if (!skipped.isEmpty())
        losses << QStringLiteral("%1は、前にある空のステージ%2で保存が終わるため保存されません。")
                      .arg(skipped.join(QStringLiteral("、")))
                      .arg(end + 1);

    for (int s = 0; s < end; ++s) {
        const QString name = QStringLiteral("ステージ%1").arg(s + 1);
        // The game reads the header as words: an empty value shifts every later one.
        const EditorStage& st = map.stages[s];
        const QString* values[] = {&st.title, &st.music, &st.bgUpper, &st.bgLower};
        const char* labels[] = {"ステージタイトル", "ＢＧＭファイル", "背景（上側）", "背景（下側）"};
        QStringList empty;
        for (int i = 0; i < 4; ++i)
            if (values[i]->isEmpty())
                empty << QString::fromUtf8(labels[i]);
        if (!empty.isEmpty())
            losses << QStringLiteral("%1：%2が空のため、ゲームはこのステージから先を正しく読み込めません。")
                          .arg(name, empty.join(QStringLiteral("、")));
        // The game and the editor both take a stage titled "end" for the end of the list.
        if (st.title == QLatin1String("end"))
            losses << QStringLiteral("%1：タイトルが「end」のため、ゲームはこのステージから先を読み込みません。").arg(name);
        const StageCells cells = collectCells(map, kinds, s);
        bool offMap = false;
        bool tooLow = false;
        bool startCovers = false;
        bool shared = false;
        QSet<QPair<int, int>> taken;
        auto look = [&](const Placed& p, bool isStart) {
            if (!onMap(p, cells.width)) {
                offMap = true;
                return;
            }
            if (p.row >= kGameLastRow)
                tooLow = true;
            if (isStart)
                return;
            if (sameCell(p, cells.start))
                startCovers = true;
            // A cell holds one letter: an enemy written there replaces the object.
            const QPair<int, int> cell(p.column, p.row);
            if (taken.contains(cell))
                shared = true;
            taken.insert(cell);
        };
        for (const Placed& p : cells.objects)
            look(p, false);
        for (const Placed& p : cells.enemies)
            look(p, false);
        look(cells.start, true);
        if (offMap)
            losses << QStringLiteral("%1：マップの外（左端より左、上端より上、または91段目より下）にあるものは保存されません。").arg(name);
        if (tooLow)
            losses << QStringLiteral("%1：89段目より下にあるものがあるため、ゲームはこのステージを正しく読み込めません。").arg(name);
        if (cells.width > kGameRowCells)
            losses << QStringLiteral("%1：横幅が%2マスあり、ゲームは%3マスを超える行を2行に分けて読み込みます。")
                          .arg(name)
                          .arg(cells.width)
                          .arg(kGameRowCells);
        if (startCovers)
            losses << QStringLiteral("%1：スタートポジションと同じマスにあるオブジェクト（敵）は保存されません。").arg(name);
        if (shared)
            losses << QStringLiteral("%1：同じマスにオブジェクトと敵（または高さの違う敵どうし）が重なっていて、1つしか保存されません。").arg(name);
    }
    return losses;
}

// The game reads header values as words split at any of these.
static bool hasBlank(const QString& s)
{
    for (QChar c : s)
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r')
            return true;
    return false;
}

static bool encodable(const QString& s)
{
    bool ok = true;
    EncodeCp932(s, &ok);
    return ok;
}

QString SaveCheckMessage(const EditorMap& map, int curStage, bool askedName)
{
    const EditorStage& cur = map.stages[curStage];
    const QString badTitle = QStringLiteral("ステージタイトルの指定が不正です。");
    const QString badMusic = QStringLiteral("ＢＧＭの指定が不正です。");
    // The game reads these values as blank-separated words: a blank inside one, or an empty
    // background name, shifts every later value of the file.
    if ((askedName && cur.title.isEmpty()) || hasBlank(cur.title))
        return badTitle;
    if ((askedName && cur.music.isEmpty()) || hasBlank(cur.music))
        return badMusic;
    if (askedName && (cur.gravity < 5 || cur.gravity > 7))
        return QStringLiteral("重力の指定が不正です。");
    if ((askedName && cur.bgUpper.isEmpty()) || hasBlank(cur.bgUpper))
        return QStringLiteral("背景（上側）の指定が不正です。空白を含まないファイル名を指定してください。");
    if ((askedName && cur.bgLower.isEmpty()) || hasBlank(cur.bgLower))
        return QStringLiteral("背景（下側）の指定が不正です。空白を含まないファイル名を指定してください。");
    if (hasBlank(map.mapHeader.clearMessage))
        return QStringLiteral("クリアメッセージの指定が不正です。空白を含めることはできません。");

    const int end = FirstEmptyStage(map);
    const struct {
        QString EditorStage::*field;
        const char* label;
    } fields[] = {
        {&EditorStage::title, "ステージタイトル"},
        {&EditorStage::music, "ＢＧＭファイル"},
        {&EditorStage::bgUpper, "背景（上側）"},
        {&EditorStage::bgLower, "背景（下側）"},
    };
    for (int s = 0; s < end; ++s)
        for (const auto& f : fields)
            if (hasBlank(map.stages[s].*f.field))
                return QStringLiteral("ステージ%1の%2に空白が含まれています。").arg(s + 1).arg(QString::fromUtf8(f.label));

    for (int s = 0; s < end; ++s)
        for (const auto& f : fields)
            if (!encodable(map.stages[s].*f.field))
                return QStringLiteral("ステージ%1の%2に保存できない文字が含まれています。").arg(s + 1).arg(QString::fromUtf8(f.label));
    if (!encodable(map.mapHeader.clearMessage))
        return QStringLiteral("クリアメッセージに保存できない文字が含まれています。");
    if (!encodable(map.mapHeader.version))
        return QStringLiteral("バージョンに保存できない文字が含まれています。");
    return {};
}

bool SaveMap(const EditorMap& map, const KindTables& kinds, const QString& path, QString* error)
{
    return SaveWholeFile(path, MapFileBytes(map, kinds), error);
}

namespace {

// Splits the text into lines at LF, CR LF or a lone CR.
class LineReader {
public:
    explicit LineReader(const QByteArray& text) : text_(text) {}
    bool next(QByteArray& line)
    {
        if (pos_ >= text_.size())
            return false;
        int i = pos_;
        while (i < text_.size() && text_[i] != '\n' && text_[i] != '\r')
            ++i;
        line = text_.mid(pos_, i - pos_);
        if (i < text_.size()) {
            const bool cr = text_[i] == '\r';
            ++i;
            if (cr && i < text_.size() && text_[i] == '\n')
                ++i;
        }
        pos_ = i;
        return true;
    }

private:
    const QByteArray& text_;
    int pos_ = 0;
};

// The leading integer of a line, as a 16-bit value; 0 when there is none.
int lineNumber(const QByteArray& line)
{
    int p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    bool negative = false;
    if (p < line.size() && (line[p] == '-' || line[p] == '+'))
        negative = line[p++] == '-';
    long long v = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') {
        v = std::min<long long>(v * 10 + (line[p] - '0'), 100000);
        ++p;
    }
    v = negative ? -v : v;
    return int(std::clamp<long long>(v, SHRT_MIN, SHRT_MAX));
}

}  // namespace

void OpenMapBytes(EditorMap& map, const KindTables& kinds, const QByteArray& text)
{
    NewMap(map);
    LineReader in(text);
    QByteArray line;
    if (!in.next(line))
        return;
    map.mapHeader.version = DecodeCp932(line);
    if (!in.next(line))
        return;
    map.mapHeader.lives = lineNumber(line);

    for (int s = 0; s < kStageSlots; ++s) {
        EditorStage& st = map.stages[s];
        if (!in.next(line))
            return;
        st.title = DecodeCp932(line);
        if (st.title == QLatin1String("end")) {
            if (in.next(line))
                map.mapHeader.clearMessage = DecodeCp932(line);
            return;
        }
        if (!in.next(line))
            return;
        st.music = DecodeCp932(line);
        if (!in.next(line))
            return;
        st.bgUpper = DecodeCp932(line);
        if (!in.next(line))
            return;
        st.bgLower = DecodeCp932(line);
        if (!in.next(line))
            return;
        st.gravity = lineNumber(line);

        int objCount = 0;
        int enemyCount = 0;
        // A map ends at a line that begins with "@", as the game reads it.
        for (int r = 0; r < kReadRows; ++r) {
            if (!in.next(line))
                return;
            if (line.startsWith('@'))
                break;
            const int columns = std::min<int>(line.size(), kReadColumns);
            for (int c = 0; c < columns; ++c) {
                const unsigned char ch = static_cast<unsigned char>(line[c]);
                if (ch == ' ')
                    continue;
                if (ch == '*') {
                    map.startPos[s] = {kCell * c, kCell * r - kCell};
                } else if (ch >= 'a' && ch <= 'z') {
                    if (enemyCount >= kReadEnemyLimit)
                        continue;
                    const int kind = ch - 'a';
                    map.enemies[s][enemyCount++] = {kCell * c, EnemyYInCell(kCell * r, kinds.enemyHeight(kind)), kind};
                } else {
                    const int kind = int(ch) - 'A';
                    // "@" inside a row stands for no object.
                    if (kind == -1)
                        continue;
                    // A full stage drops its further objects and reading goes on, so later
                    // stages and the ending text are kept.
                    if (objCount >= kReadObjLimit)
                        continue;
                    map.objs[s][objCount++] = {kCell * c, kCell * r, kind};
                }
            }
        }
    }
}

bool OpenMap(EditorMap& map, const KindTables& kinds, const QString& path, QString* why)
{
    const SmallFileRead read = ReadSmallFile(path, kStageFileLimit);
    if (!read.ok()) {
        if (why)
            *why = RefusalText(read, kStageFileLimit);
        return false;
    }
    OpenMapBytes(map, kinds, read.bytes);
    return true;
}

}  // namespace pipoedit
