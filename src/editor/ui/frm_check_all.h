#pragma once
// The check of every stage of the file in one go: a table with one row per stage (its title,
// whether the solver finished it, and the solver's figures); a click on a row shows that stage.

#include "model/solver_report.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QLabel;
class QPushButton;
class QTableWidget;

namespace pipoedit {

class FrmCheckAll : public QDialog {
    Q_OBJECT
public:
    explicit FrmCheckAll(QWidget* parent = nullptr);

    // A new run over these stages (1-based number and title): the rows wait for their results.
    void begin(const QList<QPair<int, QString>>& stages);
    void setProgress(qint64 searched, qint64 budget);
    // The results; a stage without one is shown as such.
    void showResults(const QList<QPair<int, SolverResult>>& results);
    // The run ended without results (`message` empty when it was cancelled).
    void showFailure(const QString& message);

    QTableWidget* table() const { return table_; }
    // The text of the result column for a result.
    static QString outcomeText(const SolverResult& result);

signals:
    // A row was chosen: show stage `stage` (0-based).
    void stageChosen(int stage);
    void cancelRequested();

private:
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QList<int> stages_;
};

}  // namespace pipoedit
