#include "model/kind_tables.h"

#include "model/small_file.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace pipoedit {

namespace {

constexpr int kRowLimit = 27;

// Reads whitespace-separated tokens and "x,y" pairs the way the game's reader does.
class TokenReader {
public:
    explicit TokenReader(const QByteArray& text) : text_(text) {}

    bool token(QByteArray& out)
    {
        skipSpace();
        int start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_]))
            ++pos_;
        out = text_.mid(start, pos_ - start);
        return !out.isEmpty();
    }

    // "x,y" with an optional blank after the comma. Fields that cannot be read stay as they were.
    void pair(int& a, int& b)
    {
        if (!integer(a))
            return;
        if (pos_ >= text_.size() || text_[pos_] != ',')
            return;
        ++pos_;
        integer(b);
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
    void skipSpace()
    {
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
    }
    bool integer(int& out)
    {
        skipSpace();
        int p = pos_;
        bool negative = false;
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+'))
            negative = text_[p++] == '-';
        if (p >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[p])))
            return false;
        long long v = 0;
        while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]))) {
            if (v < INT_MAX)
                v = v * 10 + (text_[p] - '0');
            ++p;
        }
        // The tables hold 16-bit values; clamping keeps every later sum in range.
        v = negative ? -v : v;
        out = int(std::clamp<long long>(v, SHRT_MIN, SHRT_MAX));
        pos_ = p;
        return true;
    }

    const QByteArray& text_;
    int pos_ = 0;
};

// A kind table is a few hundred bytes; a FIFO, a device or a huge file in its place is refused.
bool readFile(const QString& path, QByteArray& out)
{
    constexpr qint64 kTableLimit = 1024 * 1024;
    const SmallFileRead read = ReadSmallFile(path, kTableLimit);
    if (!read.ok())
        return false;
    out = read.bytes;
    return true;
}

}  // namespace

void ParseObjKinds(KindTables& kinds, const QByteArray& text)
{
    kinds.objKinds.fill(ObjKind{});
    kinds.objLetters.clear();
    TokenReader in(text);
    QByteArray key;
    for (int row = 0; row < kRowLimit && in.token(key); ++row) {
        if (key.startsWith('@'))
            break;
        ObjKind k;
        in.pair(k.srcX, k.srcY);
        char letter = key[0];
        if (letter < 'A' || letter > 'Z')
            continue;
        kinds.objKinds[letter - 'A'] = k;
        if (!kinds.objLetters.contains(QLatin1Char(letter)))
            kinds.objLetters += QLatin1Char(letter);
    }
}

void ParseEnemyKinds(KindTables& kinds, const QByteArray& text)
{
    kinds.enemyKinds.fill(EnemyKind{});
    kinds.enemyLetters.clear();
    TokenReader in(text);
    QByteArray key;
    for (int row = 0; row < kRowLimit && in.token(key); ++row) {
        if (key.startsWith('@'))
            break;
        EnemyKind k;
        int lastFrame = 0, frameTicks = 0;
        in.pair(k.srcX, k.srcY);
        in.pair(lastFrame, frameTicks);
        in.pair(k.width, k.height);
        char letter = key[0];
        if (letter < 'a' || letter > 'z')
            continue;
        // Stored by letter, as the game stores it, so that a file out of letter order still
        // gives every letter its own picture and height.
        kinds.enemyKinds[letter - 'a'] = k;
        if (!kinds.enemyLetters.contains(QLatin1Char(letter)))
            kinds.enemyLetters += QLatin1Char(letter);
    }
}

bool LoadObjKinds(KindTables& kinds, const QString& path)
{
    QByteArray text;
    bool ok = readFile(path, text);
    ParseObjKinds(kinds, text);
    return ok;
}

bool LoadEnemyKinds(KindTables& kinds, const QString& path)
{
    QByteArray text;
    bool ok = readFile(path, text);
    ParseEnemyKinds(kinds, text);
    return ok;
}

}  // namespace pipoedit
