// The user's stage list: a stage file saved in the user's own folder is listed for the game.
#include "model/user_stage_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TestUserStageFolder : public QObject {
    Q_OBJECT
private slots:
    void addsTheFileOnce_data();
    void addsTheFileOnce();
    void refusesAFullList();
    void keepsTheListOnAFullDisk();
    void dataFolderFollowsXdg();
};

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

void TestUserStageFolder::addsTheFileOnce_data()
{
    QTest::addColumn<QByteArray>("userList");  // "-": none yet
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray installed = "def.dat\r\ntraining.dat\r\n";
    QTest::newRow("a first list starts from the installed one") << QByteArray("-") << QStringLiteral("mine.dat")
                                                                << installed + "mine.dat\r\n";
    QTest::newRow("added to the user's own list") << QByteArray("a.dat\nb.dat") << QStringLiteral("c.dat")
                                                  << QByteArray("a.dat\r\nb.dat\r\nc.dat\r\n");
    QTest::newRow("already listed in another case") << QByteArray("a.dat\r\nMINE.DAT\r\n") << QStringLiteral("mine.dat")
                                                    << QByteArray("a.dat\r\nMINE.DAT\r\n");
    QTest::newRow("an installed name is kept as it is") << QByteArray("-") << QStringLiteral("def.dat") << QByteArray("-");
    QTest::newRow("a Japanese name in code page 932") << QByteArray("") << QStringLiteral("ステージ.dat")
                                                      << QByteArray("\x83\x58\x83\x65\x81\x5B\x83\x57.dat\r\n");
}

void TestUserStageFolder::addsTheFileOnce()
{
    QFETCH(QByteArray, userList);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("installed-stagelist.dat"));
    write(installed, "def.dat\r\ntraining.dat\r\n");
    const QString user = dir.filePath(QStringLiteral("user"));
    QVERIFY(QDir().mkpath(user));
    if (userList != "-")
        write(user + QStringLiteral("/stagelist.dat"), userList);

    QString error;
    QVERIFY2(pipoedit::AddToUserStageList(user, installed, fileName, &error), qPrintable(error));
    const QByteArray got = QFile::exists(user + QStringLiteral("/stagelist.dat")) ? readAll(user + QStringLiteral("/stagelist.dat"))
                                                                                  : QByteArray("-");
    QCOMPARE(got, expected);
    QCOMPARE(readAll(installed), QByteArray("def.dat\r\ntraining.dat\r\n"));
}

void TestUserStageFolder::refusesAFullList()
{
    QTemporaryDir dir;
    QByteArray full;
    for (int i = 0; i < 30; ++i)
        full += "s" + QByteArray::number(i) + ".dat\r\n";
    write(dir.filePath(QStringLiteral("stagelist.dat")), full);
    QString error;
    QVERIFY(!pipoedit::AddToUserStageList(dir.path(), QString(), QStringLiteral("more.dat"), &error));
    QVERIFY(error.contains(QStringLiteral("30")));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("stagelist.dat"))), full);
}

// A list this short waits in Qt's write buffer until the commit, so the disk fills up only
// then (a file size limit in a child process stands in for the full disk): the old list stays.
void TestUserStageFolder::keepsTheListOnAFullDisk()
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("stagelist.dat"));
    QByteArray old;
    for (int i = 0; i < 20; ++i)
        old += "stage" + QByteArray::number(i) + ".dat\r\n";
    write(list, old);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit small{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(2);
        QString error;
        const bool added = pipoedit::AddToUserStageList(dir.path(), QString(), QStringLiteral("more.dat"), &error);
        _exit(added ? 0 : error.isEmpty() ? 3
                                          : 1);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);  // failed, with a message
    QCOMPARE(readAll(list), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("stagelist.dat")});
}

void TestUserStageFolder::dataFolderFollowsXdg()
{
    qputenv("XDG_DATA_HOME", "/xdg/data");
    QCOMPARE(pipoedit::UserDataFolder(), QStringLiteral("/xdg/data/pipola"));
    qputenv("XDG_DATA_HOME", "not/absolute");
    QCOMPARE(pipoedit::UserDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/pipola"));
    qunsetenv("XDG_DATA_HOME");
}

QTEST_GUILESS_MAIN(TestUserStageFolder)
#include "test_user_stage_folder.moc"
