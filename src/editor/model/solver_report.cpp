#include "model/solver_report.h"

#include <QRegularExpression>
#include <QStringList>

namespace pipoedit {

bool ParseSolverOutput(const QString& output, int stageNumber, SolverResult& out)
{
    const QString head = QStringLiteral("stage %1: ").arg(stageNumber);
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (!l.startsWith(head))
            continue;
        const QString rest = l.mid(head.size());
        // The lines of the starts that did not finish follow, indented.
        QString firstStart;
        if (i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("  seed ")))
            firstStart = lines[i + 1].trimmed();
        SolverResult r;
        r.figures = rest;
        if (rest.startsWith(QLatin1String("finished"))) {
            r.outcome = SolverResult::Finished;
            static const QRegularExpression time(QStringLiteral("game time ([0-9.]+) s"));
            const auto m = time.match(rest);
            if (m.hasMatch())
                r.gameSeconds = m.captured(1).toDouble();
        } else if (rest.startsWith(QLatin1String("unfinishable"))) {
            r.outcome = SolverResult::Unfinishable;
            // "unfinishable (no goal), ..." for a stage not searched; else the first start's why.
            static const QRegularExpression why(QStringLiteral("^(?:seed [0-9]+: )?unfinishable \\(([^)]*)\\)"));
            auto m = why.match(rest);
            if (!m.hasMatch())
                m = why.match(firstStart);
            if (m.hasMatch())
                r.reason = m.captured(1);
        } else if (rest.startsWith(QLatin1String("not finished"))) {
            r.outcome = SolverResult::OverBudget;
        } else {
            continue;
        }
        static const QRegularExpression starts(
            QStringLiteral("^[a-z ]+ for (?:(every) start|([0-9]+) of ([0-9]+) starts) \\(([^)]*)\\)"));
        const auto s = starts.match(rest);
        if (s.hasMatch()) {
            static const QRegularExpression count(QStringLiteral("^([0-9]+) (?:seeds?|combinations?)$|: ([0-9]+) combinations?$"));
            const auto c = count.match(s.captured(4));
            if (c.hasMatch())
                r.starts = (c.captured(1).isEmpty() ? c.captured(2) : c.captured(1)).toInt();
            if (s.captured(1).isEmpty()) {
                r.startsNotFinished = s.captured(2).toInt();
                r.starts = s.captured(3).toInt();
            } else if (r.outcome != SolverResult::Finished) {
                r.startsNotFinished = r.starts;
            }
        }
        static const QRegularExpression seed(QStringLiteral("(?:, seed |: seeds? )([0-9]+)"));
        const auto sd = seed.match(rest);
        if (sd.hasMatch())
            r.seed = sd.captured(1).toLongLong();
        static const QRegularExpression furthest(QStringLiteral("furthest (-?[0-9]+),(-?[0-9]+)"));
        const auto f = furthest.match(rest);
        if (f.hasMatch()) {
            r.hasFurthest = true;
            r.furthest = QPoint(f.captured(1).toInt(), f.captured(2).toInt());
        }
        static const QRegularExpression window(QStringLiteral("window ([0-9]+) frames? at (-?[0-9]+),(-?[0-9]+)"));
        const auto w = window.match(rest);
        if (w.hasMatch()) {
            r.hasWindow = true;
            r.windowFrames = w.captured(1).toInt();
            r.window = QPoint(w.captured(2).toInt(), w.captured(3).toInt());
        }
        out = r;
        return true;
    }
    return false;
}

bool ParseSolverProgress(const QString& line, qint64& searched, qint64& budget)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    if (words.size() != 4 || words[0] != QLatin1String("progress"))
        return false;
    bool ok1 = false;
    bool ok2 = false;
    const qint64 s = words[2].toLongLong(&ok1);
    const qint64 b = words[3].toLongLong(&ok2);
    if (!ok1 || !ok2)
        return false;
    searched = s;
    budget = b;
    return true;
}

}  // namespace pipoedit
