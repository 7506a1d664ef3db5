#include "model/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace pipoedit {

QString DecodeCp932(const QByteArray& bytes)
{
    QStringDecoder decoder("Shift_JIS");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

static QString mapToCp932Forms(QString text)
{
    static const struct {
        char16_t from;
        char16_t to;
    } kMap[] = {
        {u'\u301C', u'\uFF5E'},  // wave dash -> full-width tilde
        {u'\u2212', u'\uFF0D'},  // minus sign -> full-width hyphen-minus
        {u'\u2016', u'\u2225'},  // double vertical line -> parallel to
        {u'\u00A2', u'\uFFE0'},  // cent sign
        {u'\u00A3', u'\uFFE1'},  // pound sign
        {u'\u00AC', u'\uFFE2'},  // not sign
        {u'\u2014', u'\u2015'},  // em dash -> horizontal bar
        {u'\u00A6', u'\uFFE4'},  // broken bar
    };
    for (QChar& c : text)
        for (const auto& m : kMap)
            if (c.unicode() == m.from)
                c = QChar(m.to);
    return text;
}

QByteArray EncodeCp932(const QString& text, bool* ok)
{
    QStringEncoder encoder("Shift_JIS");
    if (!encoder.isValid()) {
        if (ok)
            *ok = false;
        return text.toLatin1();
    }
    QByteArray out = encoder.encode(mapToCp932Forms(text));
    if (ok)
        *ok = !encoder.hasError();
    return out;
}

}  // namespace pipoedit
