// pipoedit's option table and what is made from it: --help's lines, the manual page's entries
// and the build's manual page writer.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "command_line/editor_option_table.h"

class TestEditorOptionTable : public QObject {
    Q_OBJECT

private slots:
    void findsEachRowByBothNames();
    void helpHasALinePerRowInItsColumn();
    void manualHasAnEntryPerRow();
    void manualWriter_data();
    void manualWriter();
};

void TestEditorOptionTable::findsEachRowByBothNames()
{
    const pipoedit::EditorOptionTable& table = pipoedit::editorOptionTable();
    QVERIFY(!table.options.empty());
    for (const pipoedit::EditorOption& option : table.options) {
        QCOMPARE(pipoedit::findLongOption(table, option.name), &option);
        QCOMPARE(pipoedit::findShortOption(table, option.letter), &option);
    }
    QCOMPARE(pipoedit::findLongOption(table, "hel"), nullptr);
    QCOMPARE(pipoedit::findLongOption(table, ""), nullptr);
    QCOMPARE(pipoedit::findShortOption(table, 'x'), nullptr);
    QCOMPARE(pipoedit::findShortOption(table, 0), nullptr);
}

void TestEditorOptionTable::helpHasALinePerRowInItsColumn()
{
    const std::string help = pipoedit::helpText(pipoedit::editorOptionTable());
    QVERIFY(help.starts_with("Usage: pipoedit [OPTION]...\nStage editor for pipola.\n\n"));
    QVERIFY(help.find("  -h, --help            show this help and exit\n") != std::string::npos);
    QVERIFY(help.find("  -v, --version         show the version and exit\n") != std::string::npos);
    QVERIFY(help.ends_with("\n\nQt's own options (such as -platform NAME) are also taken.\n"));
}

void TestEditorOptionTable::manualHasAnEntryPerRow()
{
    QCOMPARE(QString::fromStdString(pipoedit::manualEntries(pipoedit::editorOptionTable())),
             QStringLiteral(".TP\n.BR \\-h \", \" \\-\\-help\nShow this help and exit.\n"
                            ".TP\n.BR \\-v \", \" \\-\\-version\nShow the version and exit.\n"));
}

void TestEditorOptionTable::manualWriter_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("options and version") << QByteArray(".TH X 6 \"@VERSION@\"\n.SH OPTIONS\n@OPTIONS@\n.PP\nend\n") << 0
                                         << QByteArray(".TH X 6 \"9.8.7\"\n.SH OPTIONS\n.TP\n.BR \\-h \", \" \\-\\-help\n"
                                                       "Show this help and exit.\n.TP\n.BR \\-v \", \" \\-\\-version\n"
                                                       "Show the version and exit.\n.PP\nend\n");
    QTest::newRow("no options line") << QByteArray(".TH X 6\n@OPTIONS@ here\n") << 1 << QByteArray();
}

void TestEditorOptionTable::manualWriter()
{
    QFETCH(QByteArray, page);
    QFETCH(int, status);
    QFETCH(QByteArray, written);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString pageFile = scratch.filePath(QStringLiteral("pipoedit.6.in"));
    const QString output = scratch.filePath(QStringLiteral("pipoedit.6"));
    QFile in(pageFile);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(page);
    in.close();
    QProcess writer;
    writer.start(QStringLiteral(PIPOEDIT_MANUAL_WRITER), {pageFile, output, QStringLiteral("9.8.7")});
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitCode(), status);
    if (status != 0) {
        QVERIFY(!QFile::exists(output));
        return;
    }
    QFile out(output);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), written);
}

QTEST_GUILESS_MAIN(TestEditorOptionTable)
#include "test_editor_option_table.moc"
