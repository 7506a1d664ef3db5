#include "ui/file_actions.h"

#include "model/map_file.h"
#include "model/user_stage_folder.h"
#include "model/win_path.h"
#include "ui/editor_session.h"
#include "ui/message_boxes.h"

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
}

bool FileActions::openFile(const QString& fileName)
{
    if (!OpenMap(session_.doc.map(), session_.kinds, session_.stagePath(fileName))) {
        ShowError(window_, QStringLiteral("ファイル「%1」を開けませんでした。").arg(fileName));
        return false;
    }
    session_.curFileName = fileName;
    session_.untitled = false;
    resetDocument();
    return true;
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
    QString error;
    if (!SaveMap(session_.doc.map(), session_.kinds, session_.stageSavePath(fileName), &error)) {
        ShowError(window_, QStringLiteral("ファイル「%1」を保存できませんでした。\n%2").arg(fileName, error));
        return false;
    }
    // A stage saved in the user's folder is added to the user's list, so that the game lists it.
    if (!session_.userStageDir.isEmpty() && !AddToUserStageList(UserDataFolder(), session_.dataPath(QStringLiteral("..\\stagelist.dat")), fileName, &error))
        ShowError(window_, QStringLiteral("stagelist.dat に「%1」を書き足せませんでした。\n%2").arg(fileName, error));
    // The name as typed, also when it matched an existing file in another case.
    session_.curFileName = fileName;
    session_.untitled = false;
    session_.doc.markSaved();
    emit saved();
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
