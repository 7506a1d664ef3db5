// The table of the check over every stage: one row per stage with the solver's verdict and
// figures, a click on a row asking for that stage.
#include "model/solver_report.h"
#include "ui/frm_check_all.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace pipoedit;

class TestFrmCheckAll : public QObject {
    Q_OBJECT
private slots:
    void rowsShowEachStage();
};

void TestFrmCheckAll::rowsShowEachStage()
{
    const QString solverOutput = QStringLiteral(
        "stage 1: finished: game time 25.43 s, 1496 frames in the run, 153629 frames searched, 2.2 s wall; jumps 15, dash yes\n"
        "stage 2: unfinishable (no goal), 0 frames searched, 0.0 s wall; furthest 288,64\n"
        "stage 4: not finished within the budget, 3000000 frames searched, 40.1 s wall; furthest 1024,320\n"
        "stage 5: not finished (cannot write /tmp/x/s-5.txt: No space left on device), 10 frames searched, 0.1 s wall; furthest 0,0\n"
        "stage 6: not finished for 2 of 5 starts (seeds 1-5): seeds 2, 4; furthest 64,32\n");
    QList<QPair<int, SolverResult>> results;
    for (int stage : {1, 2, 3, 4, 5, 6}) {
        SolverResult r;
        if (ParseSolverOutput(solverOutput, stage, r))
            results.append({stage, r});
    }
    QCOMPARE(results.size(), 5);

    FrmCheckAll dialog;
    dialog.begin({{1, QStringLiteral("はじまり")}, {2, QStringLiteral("ゴールなし")}, {3, QStringLiteral("三")}, {4, QStringLiteral("長い道")}, {5, QStringLiteral("満杯")}, {6, QStringLiteral("運まかせ")}});
    QTableWidget* table = dialog.table();
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("調べています..."));
    dialog.showResults(results);

    const QStringList outcomes{QStringLiteral("クリア可能"), QStringLiteral("クリア不可（ゴールがありません）"), QStringLiteral("結果なし"),
                               QStringLiteral("未完（探索の上限）"), QStringLiteral("未完（cannot write /tmp/x/s-5.txt: No space left on device）"), QStringLiteral("未完")};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(table->item(row, 2)->text(), outcomes[row]);
    }
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("はじまり"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("25.4 秒"));
    QCOMPARE(table->item(3, 3)->text(), QString());
    QVERIFY(table->item(0, 4)->text().startsWith(QStringLiteral("finished: game time 25.43 s")));
    QVERIFY(table->item(3, 4)->text().contains(QStringLiteral("3000000 frames searched")));
    // The summary counts the stages checked and the finished ones.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblCheckAllStatus"))->text(),
             QStringLiteral("6個のステージのうち、1個がクリア可能です。行をクリックすると、そのステージを表示します。"));
    // Finished rows and the others stand apart.
    QVERIFY(table->item(0, 2)->background() != table->item(1, 2)->background());
    QCOMPARE(table->item(1, 2)->background(), table->item(3, 2)->background());

    QSignalSpy chosen(&dialog, &FrmCheckAll::stageChosen);
    emit table->cellClicked(3, 1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 3);  // stage 4, index 3

    if (!qEnvironmentVariableIsEmpty("PIPOEDIT_SHOTS")) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(qEnvironmentVariable("PIPOEDIT_SHOTS") + QStringLiteral("/check-all.png"));
    }
}

QTEST_MAIN(TestFrmCheckAll)
#include "test_frm_check_all.moc"
