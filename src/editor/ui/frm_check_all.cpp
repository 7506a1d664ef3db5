#include "ui/frm_check_all.h"

#include <QBrush>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pipoedit {

namespace {

enum Column { StageColumn,
              TitleColumn,
              OutcomeColumn,
              TimeColumn,
              FiguresColumn,
              ColumnCount };

const QColor kFinishedColour(214, 240, 214);
const QColor kFailedColour(248, 214, 214);

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

FrmCheckAll::FrmCheckAll(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckAll"));
    setWindowTitle(QStringLiteral("全ステージの検証"));
    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblCheckAllStatus"));
    layout->addWidget(status_);
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("tblCheckAll"));
    table_->setHorizontalHeaderLabels({QStringLiteral("ステージ"), QStringLiteral("タイトル"), QStringLiteral("結果"),
                                       QStringLiteral("クリア時間"), QStringLiteral("ソルバーの数値")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setToolTip(QStringLiteral("行をクリックすると、そのステージを表示します。"));
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(this);
    cancel_ = buttons->addButton(QStringLiteral("検証を中止"), QDialogButtonBox::ActionRole);
    cancel_->setObjectName(QStringLiteral("cmdCheckAllCancel"));
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdCheckAllClose"));
    layout->addWidget(buttons);
    connect(cancel_, &QPushButton::clicked, this, &FrmCheckAll::cancelRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < stages_.size())
            emit stageChosen(stages_[row] - 1);
    });
    resize(900, 460);
}

void FrmCheckAll::begin(const QList<QPair<int, QString>>& stages)
{
    stages_.clear();
    table_->setRowCount(0);
    for (const auto& [number, title] : stages) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        stages_ << number;
        table_->setItem(row, StageColumn, cell(QString::number(number)));
        table_->setItem(row, TitleColumn, cell(title));
        table_->setItem(row, OutcomeColumn, cell(QStringLiteral("調べています...")));
        table_->setItem(row, TimeColumn, cell(QString()));
        table_->setItem(row, FiguresColumn, cell(QString()));
    }
    table_->resizeColumnsToContents();
    status_->setText(QStringLiteral("%1個のステージがクリアできるか調べています...").arg(stages.size()));
    cancel_->setEnabled(true);
}

void FrmCheckAll::setProgress(qint64 searched, qint64 budget)
{
    if (budget <= 0)
        return;
    const int percent = int(std::min<qint64>(100, searched * 100 / budget));
    status_->setText(QStringLiteral("%1個のステージがクリアできるか調べています...（探索 %2%）").arg(stages_.size()).arg(percent));
}

QString FrmCheckAll::outcomeText(const SolverResult& r)
{
    switch (r.outcome) {
    case SolverResult::Finished:
        return QStringLiteral("クリア可能");
    case SolverResult::OverBudget:
        if (r.figures.startsWith(QLatin1String("not finished within the budget")))
            return QStringLiteral("未完（探索の上限）");
        // "not finished (why)" for a search that stopped for another reason than the budget.
        if (r.figures.startsWith(QLatin1String("not finished ("))) {
            const qsizetype end = r.figures.indexOf(QLatin1Char(')'));
            return QStringLiteral("未完（%1）").arg(r.figures.mid(14, end < 0 ? -1 : end - 14));
        }
        // Any other form ("not finished for 2 of 5 starts ..."): the figures tell the rest.
        return QStringLiteral("未完");
    case SolverResult::Unfinishable:
        if (r.reason == QLatin1String("no start marker"))
            return QStringLiteral("クリア不可（スタートポジションがありません）");
        if (r.reason == QLatin1String("no goal"))
            return QStringLiteral("クリア不可（ゴールがありません）");
        return QStringLiteral("クリア不可");
    }
    return {};
}

void FrmCheckAll::showResults(const QList<QPair<int, SolverResult>>& results)
{
    int finished = 0;
    for (int row = 0; row < stages_.size(); ++row) {
        const SolverResult* found = nullptr;
        for (const auto& [number, result] : results)
            if (number == stages_[row])
                found = &result;
        const QColor colour = found && found->outcome == SolverResult::Finished ? kFinishedColour : kFailedColour;
        if (!found) {
            table_->item(row, OutcomeColumn)->setText(QStringLiteral("結果なし"));
        } else {
            finished += found->outcome == SolverResult::Finished;
            table_->item(row, OutcomeColumn)->setText(outcomeText(*found));
            table_->item(row, TimeColumn)->setText(found->outcome == SolverResult::Finished ? QStringLiteral("%1 秒").arg(found->gameSeconds, 0, 'f', 1) : QString());
            table_->item(row, FiguresColumn)->setText(found->figures);
            table_->item(row, FiguresColumn)->setToolTip(found->figures);
        }
        for (int c = 0; c < ColumnCount; ++c)
            table_->item(row, c)->setBackground(colour);
    }
    table_->resizeColumnsToContents();
    status_->setText(QStringLiteral("%1個のステージのうち、%2個がクリア可能です。行をクリックすると、そのステージを表示します。").arg(stages_.size()).arg(finished));
    cancel_->setEnabled(false);
}

void FrmCheckAll::showFailure(const QString& message)
{
    for (int row = 0; row < stages_.size(); ++row)
        table_->item(row, OutcomeColumn)->setText(QStringLiteral("—"));
    status_->setText(message.isEmpty() ? QStringLiteral("検証を中止しました。") : QStringLiteral("検証を実行できませんでした。\n%1").arg(message));
    cancel_->setEnabled(false);
}

}  // namespace pipoedit
