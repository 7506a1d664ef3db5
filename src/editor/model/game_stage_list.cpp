#include "model/game_stage_list.h"

#include "model/cp932.h"
#include "model/small_file.h"
#include "model/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace pipoedit {

namespace {

constexpr qint64 kListLimit = 64 * 1024;

QList<QByteArray> ListedNames(const QByteArray& text)
{
    QList<QByteArray> names;
    for (const QByteArray& word : text.simplified().split(' '))
        if (!word.isEmpty())
            names << word;
    return names;
}

QString folderOf(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = QFileInfo(info.absolutePath()).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absolutePath()) : canonical;
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// The names of the list, or of the list it starts from.
bool readList(const StageListPlace& place, QList<QByteArray>& names, QString* error)
{
    for (const QString& path : {place.listPath, place.seedPath}) {
        if (path.isEmpty())
            continue;
        const SmallFileRead read = ReadSmallFile(path, kListLimit);
        if (read.refusal == SmallFileRead::Missing)
            continue;
        if (!read.ok()) {
            if (error)
                *error = RefusalText(read, kListLimit);
            return false;
        }
        names = ListedNames(read.bytes);
        return true;
    }
    names.clear();
    return true;
}

ListChange writeList(const StageListPlace& place, const QList<QByteArray>& names, QString* error)
{
    QByteArray text;
    for (const QByteArray& name : names)
        text += name + "\r\n";
    return SaveWholeFile(place.listPath, text, error) ? ListChange::Done : ListChange::WriteFailed;
}

qsizetype indexOf(const QList<QByteArray>& names, const QByteArray& name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

StageListPlace StageListFor(const QString& stageFilePath, const QString& gameDir, const QString& userDataDir,
                            bool gameWritable)
{
    StageListPlace place;
    place.fileName = QFileInfo(stageFilePath).fileName();
    const QString folder = folderOf(stageFilePath);
    const bool inGameStages = folder == canonicalFolder(gameDir + QStringLiteral("/stg"));
    const bool inUserStages = folder == canonicalFolder(userDataDir + QStringLiteral("/stg"));
    if (gameWritable) {
        if (inGameStages)
            place.listPath = gameDir + QStringLiteral("/stagelist.dat");
    } else if (inGameStages || inUserStages) {
        place.listPath = userDataDir + QStringLiteral("/stagelist.dat");
        place.seedPath = gameDir + QStringLiteral("/stagelist.dat");
    }
    return place;
}

ListChange AddToStageList(const StageListPlace& place, QString* error)
{
    QList<QByteArray> names;
    if (!readList(place, names, error))
        return ListChange::Unreadable;
    const QByteArray name = EncodeCp932(place.fileName);
    if (indexOf(names, name) >= 0)
        return ListChange::AlreadyListed;
    if (names.size() >= kMaxListedFiles)
        return ListChange::Full;
    qsizetype chars = name.size();
    for (const QByteArray& listed : names)
        chars += listed.size();
    if (chars > kMaxListedChars)
        return ListChange::TooLong;
    names << name;
    return writeList(place, names, error);
}

ListChange RemoveFromStageList(const StageListPlace& place, QString* error)
{
    QList<QByteArray> names;
    if (!readList(place, names, error))
        return ListChange::Unreadable;
    const QByteArray name = EncodeCp932(place.fileName);
    if (indexOf(names, name) < 0)
        return ListChange::NotListed;
    for (qsizetype i; (i = indexOf(names, name)) >= 0;)
        names.removeAt(i);
    return writeList(place, names, error);
}

QString ListChangeText(ListChange change, const StageListPlace& place, bool adding, const QString& error)
{
    const QString list = QDir::toNativeSeparators(place.listPath);
    switch (change) {
    case ListChange::Done:
        return adding ? QStringLiteral("「%1」をゲームのステージ一覧（%2）に追加しました。").arg(place.fileName, list)
                      : QStringLiteral("「%1」をゲームのステージ一覧（%2）から削除しました。").arg(place.fileName, list);
    case ListChange::AlreadyListed:
        return QStringLiteral("「%1」は既にゲームのステージ一覧（%2）にあります。").arg(place.fileName, list);
    case ListChange::NotListed:
        return QStringLiteral("「%1」はゲームのステージ一覧（%2）にありません。").arg(place.fileName, list);
    case ListChange::Full:
        return QStringLiteral("ゲームのステージ一覧（%1）には既に%2個のファイルがあり、これ以上追加できません。").arg(list).arg(kMaxListedFiles);
    case ListChange::TooLong:
        return QStringLiteral("ゲームのステージ一覧（%1）のファイル名が合わせて%2文字を超えるため、追加できません。").arg(list).arg(kMaxListedChars);
    case ListChange::Unreadable:
        return QStringLiteral("ゲームのステージ一覧（%1）を読み込めませんでした。\n%2").arg(list, error);
    case ListChange::WriteFailed:
        return QStringLiteral("ゲームのステージ一覧（%1）を保存できませんでした。\n%2").arg(list, error);
    }
    return {};
}

}  // namespace pipoedit
