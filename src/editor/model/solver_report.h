#pragma once
// Reading what the stage solver prints: one result line per stage asked (summing up the
// starts it proved the stage for, with a line under it for each start that did not finish),
// and progress lines on its error output while it searches.

#include <QPoint>
#include <QString>

namespace pipoedit {

struct SolverResult {
    enum Outcome { Finished,
                   Unfinishable,
                   OverBudget } outcome = Unfinishable;
    double gameSeconds = 0;  // the run's game time, when finished
    QString reason;  // why a stage cannot be finished ("no goal", ...)
    bool hasFurthest = false;
    QPoint furthest;  // the character's furthest point, in map pixels
    // The narrowest timing window of the tightest run, when the run has a key change to time.
    bool hasWindow = false;
    int windowFrames = 0;
    QPoint window;  // where the character is as the key change comes, in map pixels
    qint64 seed = 1;  // the seed of the run shown (a finished stage) or of the first start not finished
    int starts = 1;  // the starts proven
    int startsNotFinished = 0;
    QString figures;  // the solver's whole line for the stage, after "stage N: "
};

// The result of stage `stageNumber` (1-based) in the solver's output; false when the output
// holds none.
bool ParseSolverOutput(const QString& output, int stageNumber, SolverResult& out);

// A line "progress STAGE SEARCHED BUDGET"; false for any other line.
bool ParseSolverProgress(const QString& line, qint64& searched, qint64& budget);

}  // namespace pipoedit
