#include "ui/work_keeper.h"

#include "ui/message_boxes.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

namespace pipoedit {

namespace {

constexpr int kMessageMs = 15000;

}  // namespace

WorkKeeper::WorkKeeper(QMainWindow* window, MapDocument& doc, const QString& recoveryFolder, std::function<bool()> reload)
    : QObject(window), window_(window), doc_(doc), recoveryFolder_(recoveryFolder), reload_(std::move(reload)),
      autosave_(doc, recoveryFolder)
{
    connect(&watch_, &FileWatch::changed, this, [this](bool gone) { fileChanged(gone); });
    connect(&autosave_, &Autosave::writeFailed, this, [this](const QString& path, const QString& error) {
        say(QStringLiteral("復元用ファイル %1 を書き込めませんでした（%2）。").arg(QDir::toNativeSeparators(path), error));
    });
    // The open file's path on the status bar (the window may move it into a layout of its own);
    // a long one never widens the window.
    pathLabel_ = new QLabel(window_);
    pathLabel_->setObjectName(QStringLiteral("lblFilePath"));
    pathLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window_->statusBar()->addWidget(pathLabel_, 1);
}

void WorkKeeper::say(const QString& text)
{
    lastMessage_ = text;
    window_->statusBar()->showMessage(text, kMessageMs);
}

void WorkKeeper::opened(const QString& path, const QString& name, const QByteArray& bytes)
{
    name_ = name;
    watch_.watch(path, bytes);
    autosave_.setFile(path, name);
    // The full path, for the window manager and under the mouse on the status bar.
    const QString shown = QDir::toNativeSeparators(path);
    window_->setWindowFilePath(path);
    window_->statusBar()->setToolTip(shown);
    pathLabel_->setText(shown.isEmpty() ? name : shown);
}

bool WorkKeeper::mayWriteOver(const QString& path)
{
    if (path != watch_.path() || !watch_.changedOnDisk())
        return true;
    if (!QFile::exists(path))
        return true;
    return AskYesNo(window_, QStringLiteral("ファイル「%1」は、読み込んだ後に別のプログラムで変更されています。\n"
                                            "上書きすると、その変更は失われます。上書きしますか？")
                                 .arg(QDir::toNativeSeparators(path)));
}

void WorkKeeper::saved(const QString& path, const QString& name, const QByteArray& bytes, bool inUserFolder)
{
    autosave_.discard();
    opened(path, name, bytes);
    const QString shown = QDir::toNativeSeparators(path);
    say(QStringLiteral("%1 に保存しました。").arg(shown));
    if (inUserFolder && !toldUserFolder_) {
        toldUserFolder_ = true;
        QMessageBox box(QMessageBox::Information, AppTitle(),
                        QStringLiteral("ゲームのフォルダに書き込めないため、ステージファイルをユーザーのフォルダに保存しました。\n\n%1\n\n"
                                       "ゲームはこのフォルダのファイルを先に読み込みます。")
                            .arg(shown),
                        QMessageBox::Ok, window_);
        box.setObjectName(QStringLiteral("frmSavedInUserFolder"));
        box.exec();
    }
}

void WorkKeeper::stageShown(int stage)
{
    autosave_.setStage(stage);
    autosave_.writeNow();
}

void WorkKeeper::closing() { autosave_.discard(); }

void WorkKeeper::fileChanged(bool gone)
{
    // One question at a time: a change seen while the box is open is looked at afterwards.
    if (asking_)
        return;
    const QString shown = QDir::toNativeSeparators(watch_.path());
    if (gone) {
        say(QStringLiteral("ファイル %1 が削除されました。保存すると作り直します。").arg(shown));
        return;
    }
    if (!doc_.isModified()) {
        if (reload_())
            say(QStringLiteral("ファイル %1 が他のプログラムで変更されたため、読み込み直しました。").arg(shown));
        return;
    }
    asking_ = true;
    const bool reload = AskYesNo(window_, QStringLiteral("ファイル「%1」が他のプログラムで変更されました。\n"
                                                         "読み込み直しますか？\n\n"
                                                         "「はい」: 変更されたファイルを読み込みます（編集中の内容は失われます）。\n"
                                                         "「いいえ」: 編集中の内容を残します。")
                                              .arg(shown));
    asking_ = false;
    if (reload) {
        if (reload_())
            say(QStringLiteral("ファイル %1 を読み込み直しました。").arg(shown));
    } else {
        say(QStringLiteral("編集中の内容を残しました。ファイル %1 は他のプログラムで変更されています。").arg(shown));
    }
}

bool WorkKeeper::offerRecovery(const std::function<void(const EditorMap&, const RecoveryInfo&)>& adopt)
{
    for (const LeftRecovery& left : LeftRecoveries(recoveryFolder_)) {
        auto map = MakeMap();
        RecoveryInfo info;
        if (!ReadRecovery(left.path, *map, info))
            continue;
        const QString file = info.filePath.isEmpty() ? info.fileName : QDir::toNativeSeparators(info.filePath);
        const QString when = info.written.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        if (!AskYesNo(window_, QStringLiteral("前回、エディタが正常に終了しませんでした。\n"
                                              "「%1」の保存されていない変更（%2）が残っています。\n\n"
                                              "復元しますか？（「いいえ」を選ぶと、この変更は削除されます）")
                                   .arg(file, when))) {
            QFile::remove(left.path);
            continue;
        }
        adopt(*map, info);
        // The edits are this editor's now: its recovery file holds them from here on.
        if (autosave_.writeNow() && autosave_.path() != left.path)
            QFile::remove(left.path);
        say(QStringLiteral("「%1」の保存されていない変更を復元しました。").arg(file));
        return true;
    }
    return false;
}

}  // namespace pipoedit
