#include "ui/file_actions.h"

#include "model/map_file.h"
#include "model/recovery_file.h"
#include "model/small_file.h"
#include "model/user_stage_folder.h"
#include "model/whole_file.h"
#include "model/win_path.h"
#include "ui/editor_session.h"
#include "ui/game_list_actions.h"
#include "ui/message_boxes.h"
#include "ui/work_keeper.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace pipoedit {

FileActions::FileActions(EditorSession& session, QWidget* window) : QObject(window), session_(session), window_(window) {}

bool FileActions::maybeSave()
{
    if (!session_.doc.isModified())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認？"), QStringLiteral("変更を保存しますか？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window_);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return cmdSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void FileActions::resetDocument()
{
    session_.doc.resetHistory();
    session_.checkMark.reset();
    emit replaced();
}

void FileActions::cmdNew()
{
    if (!AskYesNo(window_, QStringLiteral("マップを初期化します。よろしいですか？")))
        return;
    if (!maybeSave())
        return;
    NewMap(session_.doc.map());
    session_.curFileName = UntitledName();
    session_.untitled = true;
    resetDocument();
    if (keeper_)
        keeper_->opened(QString(), session_.curFileName, {});
}

QString FileActions::openFilePath() const
{
    return session_.untitled ? QString() : QDir::cleanPath(QFileInfo(session_.stagePath(session_.curFileName)).absoluteFilePath());
}

bool FileActions::openFile(const QString& fileName)
{
    // Only a regular file of a stage file's size is read: a FIFO or a device would hang the
    // editor or fill its memory.
    const QString path = QDir::cleanPath(QFileInfo(session_.stagePath(fileName)).absoluteFilePath());
    const SmallFileRead read = ReadSmallFile(path, kStageFileLimit);
    if (!read.ok()) {
        ShowError(window_, QStringLiteral("ファイル「%1」を開けませんでした。\n%2").arg(fileName, RefusalText(read, kStageFileLimit)));
        return false;
    }
    OpenMapBytes(session_.doc.map(), session_.kinds, read.bytes);
    session_.curFileName = fileName;
    session_.untitled = false;
    resetDocument();
    if (keeper_)
        keeper_->opened(path, fileName, read.bytes);
    emit fileUsed(path);
    return true;
}

bool FileActions::reloadFile()
{
    const QString path = openFilePath();
    const SmallFileRead read = ReadSmallFile(path, kStageFileLimit);
    if (path.isEmpty() || !read.ok()) {
        ShowError(window_, QStringLiteral("ファイル「%1」を読み込み直せませんでした。\n%2").arg(session_.curFileName, RefusalText(read, kStageFileLimit)));
        return false;
    }
    OpenMapBytes(session_.doc.map(), session_.kinds, read.bytes);
    resetDocument();
    if (keeper_)
        keeper_->opened(path, session_.curFileName, read.bytes);
    return true;
}

void FileActions::adoptRecovery(const EditorMap& map, const RecoveryInfo& info)
{
    session_.doc.map() = map;
    session_.untitled = info.filePath.isEmpty();
    session_.curFileName = session_.untitled ? UntitledName() : info.fileName;
    session_.curStage = info.stage;
    resetDocument();
    session_.doc.markUnsaved();
    // The file as it is now is what a save would write over without asking.
    const QByteArray onDisk = info.filePath.isEmpty() ? QByteArray() : ReadSmallFile(info.filePath, kStageFileLimit).bytes;
    if (keeper_)
        keeper_->opened(info.filePath, session_.curFileName, onDisk);
}

void FileActions::cmdAddToGameList()
{
    AddToGameList(window_, openFilePath(), session_.gameDir(), UserDataFolder());
}

void FileActions::cmdRemoveFromGameList()
{
    RemoveFromGameList(window_, openFilePath(), session_.gameDir(), UserDataFolder());
}

void FileActions::cmdOpen()
{
    const QString name = AskText(window_, QStringLiteral("開きたいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）"),
                                 session_.stageNames());
    if (name.isEmpty())
        return;
    if (!maybeSave())
        return;
    openFile(name);
}

bool FileActions::confirmLosses()
{
    const QStringList losses = SaveLosses(session_.doc.map(), session_.kinds);
    if (losses.isEmpty())
        return true;
    return AskYesNo(window_, QStringLiteral("このまま保存すると、次の内容が失われるか、ゲームで正しく読み込めません。\n\n%1\n\nこのまま保存しますか？")
                                 .arg(losses.join(QLatin1Char('\n'))));
}

bool FileActions::writeFile(const QString& fileName)
{
    const QString path = QDir::cleanPath(QFileInfo(session_.stageSavePath(fileName)).absoluteFilePath());
    // A file changed by another program since it was read is not written over unasked.
    if (keeper_ && !keeper_->mayWriteOver(path))
        return false;
    QString error;
    const QByteArray bytes = MapFileBytes(session_.doc.map(), session_.kinds);
    if (!SaveWholeFile(path, bytes, &error)) {
        ShowError(window_, QStringLiteral("ファイル「%1」を保存できませんでした。\n%2\n%3").arg(fileName, QDir::toNativeSeparators(path), error));
        return false;
    }
    // A stage saved in the user's folder is added to the user's list, so that the game lists it.
    if (!session_.userStageDir.isEmpty() && !AddToUserStageList(UserDataFolder(), session_.dataPath(QStringLiteral("..\\stagelist.dat")), fileName, &error))
        ShowError(window_, QStringLiteral("stagelist.dat に「%1」を書き足せませんでした。\n%2").arg(fileName, error));
    // The name as typed, also when it matched an existing file in another case.
    session_.curFileName = fileName;
    session_.untitled = false;
    session_.doc.markSaved();
    if (keeper_)
        keeper_->saved(path, fileName, bytes, !session_.userStageDir.isEmpty());
    emit saved();
    emit fileUsed(session_.stageSavePath(fileName));
    return true;
}

bool FileActions::cmdSaveAs()
{
    const QString message = SaveCheckMessage(session_.doc.map(), session_.curStage, true);
    if (!message.isEmpty()) {
        ShowError(window_, message);
        return false;
    }
    const QString name = AskText(window_, QStringLiteral("保存したいファイル名を入力してくださいな。(拡張子(*.dat)も含めて）"),
                                 session_.stageNames());
    if (name.isEmpty())
        return false;
    if (session_.stageFileExists(name) && !AskYesNo(window_, QStringLiteral("既にファイルは存在します。上書きしますか？")))
        return false;
    if (!confirmLosses())
        return false;
    return writeFile(name);
}

bool FileActions::cmdSave()
{
    if (session_.untitled || !session_.stageFileExists(session_.curFileName))
        return cmdSaveAs();
    const QString message = SaveCheckMessage(session_.doc.map(), session_.curStage, false);
    if (!message.isEmpty()) {
        ShowError(window_, message);
        return false;
    }
    if (!confirmLosses())
        return false;
    return writeFile(session_.curFileName);
}

}  // namespace pipoedit
