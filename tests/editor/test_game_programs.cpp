// Where the editor finds the game's programs: installed beside the editor, in a build one level
// above the editor's folder, or where the environment says.
#include "ui/game_programs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestGamePrograms : public QObject {
    Q_OBJECT
private slots:
    void findsTheProgram_data();
    void findsTheProgram();
};

void TestGamePrograms::findsTheProgram_data()
{
    // In a scratch folder: games/ holds the editor's program, data/editor/ is the folder it
    // works from. `beside` is what lies in games/ under the program's name: "" nothing,
    // "x" an executable file, "f" a file that cannot be run, "d" a folder.
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");  // relative to the scratch folder, or as it is
    QTest::newRow("installed beside the editor") << "x"
                                                 << ""
                                                 << "games/pipola-solve";
    QTest::newRow("a build: one level above the editor's folder") << ""
                                                                  << ""
                                                                  << "data/pipola-solve";
    QTest::newRow("a file beside that cannot be run is passed over") << "f"
                                                                     << ""
                                                                     << "data/pipola-solve";
    QTest::newRow("a folder of that name is passed over") << "d"
                                                          << ""
                                                          << "data/pipola-solve";
    QTest::newRow("the environment wins over both") << "x"
                                                    << "/opt/solver"
                                                    << "/opt/solver";
}

void TestGamePrograms::findsTheProgram()
{
    QFETCH(QString, beside);
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir root(scratch.path());
    QVERIFY(root.mkpath(QStringLiteral("games")) && root.mkpath(QStringLiteral("data/editor")));
    const QString program = root.filePath(QStringLiteral("games/pipola-solve"));
    if (beside == QLatin1String("d")) {
        QVERIFY(root.mkpath(QStringLiteral("games/pipola-solve")));
    } else if (!beside.isEmpty()) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const auto readable = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(file.setPermissions(beside == QLatin1String("x") ? readable | QFile::ExeOwner : readable));
    }
    if (environment.isEmpty())
        qunsetenv("PIPOEDIT_TEST_SOLVER");
    else
        qputenv("PIPOEDIT_TEST_SOLVER", environment.toUtf8());

    const QString found = pipoedit::GameProgram(root.filePath(QStringLiteral("games")), root.filePath(QStringLiteral("data/editor")),
                                                QStringLiteral("pipola-solve"), "PIPOEDIT_TEST_SOLVER");
    QCOMPARE(found, expected.startsWith(QLatin1Char('/')) ? expected : QDir::cleanPath(root.filePath(expected)));
}

QTEST_GUILESS_MAIN(TestGamePrograms)
#include "test_game_programs.moc"
