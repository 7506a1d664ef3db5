#include "ui/game_list_actions.h"

#include "model/game_stage_list.h"
#include "model/user_stage_folder.h"
#include "ui/message_boxes.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace pipoedit {

namespace {

bool changeGameList(QWidget* parent, const QString& filePath, const QString& gameDir, const QString& userDataDir, bool adding)
{
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile()) {
        ShowError(parent, QStringLiteral("ファイルがまだ保存されていません。先にファイルを保存してください。"));
        return false;
    }
    const StageListPlace place = StageListFor(filePath, gameDir, userDataDir, FolderIsWritable(gameDir));
    if (place.listPath.isEmpty()) {
        ShowError(parent, QStringLiteral("ゲームはこのフォルダのステージファイルを読み込みません。\n%1\n\n"
                                         "ゲームのステージ一覧に載せるファイルは、ゲームの stg フォルダに保存してください。")
                              .arg(QDir::toNativeSeparators(QFileInfo(filePath).absolutePath())));
        return false;
    }
    QString error;
    const ListChange change = adding ? AddToStageList(place, &error) : RemoveFromStageList(place, &error);
    const QString text = ListChangeText(change, place, adding, error);
    if (change != ListChange::Done) {
        ShowError(parent, text);
        return false;
    }
    QMessageBox box(QMessageBox::Information, AppTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("frmGameListChanged"));
    box.exec();
    return true;
}

}  // namespace

bool AddToGameList(QWidget* parent, const QString& filePath, const QString& gameDir, const QString& userDataDir)
{
    return changeGameList(parent, filePath, gameDir, userDataDir, true);
}

bool RemoveFromGameList(QWidget* parent, const QString& filePath, const QString& gameDir, const QString& userDataDir)
{
    return changeGameList(parent, filePath, gameDir, userDataDir, false);
}

}  // namespace pipoedit
