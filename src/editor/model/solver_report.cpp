#include "model/solver_report.h"

#include <QRegularExpression>
#include <QStringList>

namespace pipoedit {

bool ParseSolverOutput(const QString& output, int stageNumber, SolverResult& out)
{
    const QString head = QStringLiteral("stage %1: ").arg(stageNumber);
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (!l.startsWith(head))
            continue;
        const QString rest = l.mid(head.size());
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
            static const QRegularExpression why(QStringLiteral("^unfinishable \\(([^)]*)\\)"));
            const auto m = why.match(rest);
            if (m.hasMatch())
                r.reason = m.captured(1);
        } else if (rest.startsWith(QLatin1String("not finished"))) {
            r.outcome = SolverResult::OverBudget;
        } else {
            continue;
        }
        static const QRegularExpression furthest(QStringLiteral("furthest (-?[0-9]+),(-?[0-9]+)"));
        const auto f = furthest.match(rest);
        if (f.hasMatch()) {
            r.hasFurthest = true;
            r.furthest = QPoint(f.captured(1).toInt(), f.captured(2).toInt());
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
