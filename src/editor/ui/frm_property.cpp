#include "ui/frm_property.h"

#include "ui/message_boxes.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace pipoedit {

namespace {

QLineEdit* textBox(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, w, 20);
    return box;
}

void label(QWidget* parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, 100, 20);
}

}  // namespace

FrmProperty::FrmProperty(EditorMap& map, int stage, QWidget* parent, const QString& gameDir)
    : QDialog(parent), map_(map), gameDir_(gameDir), stage_(stage)
{
    setObjectName(QStringLiteral("frmProperty"));
    setWindowTitle(QStringLiteral("ステージグローバルプロパティ"));
    setFixedSize(324, 255);
    // The properties open at their own place rather than centred.
    if (parent)
        move(parent->window()->geometry().topLeft() + QPoint(24, 48));

    label(this, QStringLiteral("ステージタイトル"), 8, 8);
    text1_ = textBox(this, "Text1", 112, 8, 200);
    label(this, QStringLiteral("ＢＧＭファイル"), 8, 32);
    // The file-name fields leave room for a warning sign at their right.
    text3_ = textBox(this, "Text3", 112, 32, 182);
    label(this, QStringLiteral("背景（上側）"), 8, 56);
    text2_ = textBox(this, "Text2", 112, 56, 182);
    label(this, QStringLiteral("背景（下側）"), 8, 80);
    text4_ = textBox(this, "Text4", 112, 80, 182);
    label(this, QStringLiteral("重力"), 8, 104);
    cmbG_ = new QComboBox(this);
    cmbG_->setObjectName(QStringLiteral("cmbG"));
    cmbG_->setGeometry(112, 104, 90, 20);
    cmbG_->addItems({QStringLiteral("(重力)"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});

    auto* frame = new QGroupBox(QStringLiteral("グローバライズ"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The rows start below the frame's caption and top line.
    frame->setGeometry(4, 128, 316, 96);
    label(frame, QStringLiteral("クリアメッセージ"), 4, 22);
    text6_ = textBox(frame, "Text6", 108, 22, 200);
    label(frame, QStringLiteral("バージョン"), 4, 46);
    text5_ = textBox(frame, "Text5", 108, 46, 200);
    label(frame, QStringLiteral("残機数"), 4, 70);
    cmbLeft_ = new QComboBox(frame);
    cmbLeft_->setObjectName(QStringLiteral("cmbLeft"));
    cmbLeft_->setGeometry(108, 70, 60, 20);
    for (int i = 1; i <= 20; ++i)
        cmbLeft_->addItem(QString::number(i));

    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setGeometry(232, 228, 80, 24);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &FrmProperty::ok);

    const EditorStage& st = map_.stages[stage_];
    cmbG_->setCurrentIndex(st.gravity >= 5 && st.gravity <= 7 ? st.gravity - 4 : 0);
    // Lives from a file may lie outside the list; then nothing is selected and they are kept.
    const int lives = map_.mapHeader.lives;
    cmbLeft_->setCurrentIndex(lives >= 1 && lives <= 20 ? lives - 1 : -1);
    text1_->setText(st.title);
    text3_->setText(st.music);
    text2_->setText(st.bgUpper);
    text4_->setText(st.bgLower);
    text6_->setText(map_.mapHeader.clearMessage);
    text5_->setText(map_.mapHeader.version);

    const struct {
        QLineEdit* field;
        const char* name;
        const char* folder;
    } named[] = {{text3_, "warnText3", "bgm"}, {text2_, "warnText2", "bmp"}, {text4_, "warnText4", "bmp"}};
    for (const auto& n : named) {
        auto* warning = new QLabel(this);
        warning->setObjectName(QLatin1String(n.name));
        warning->setGeometry(n.field->geometry().right() + 3, n.field->y() + 2, 16, 16);
        warning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
        warning->setToolTip(QStringLiteral("このファイルは見つかりません。"));
        warning->hide();
        offerFiles(n.field, warning, QLatin1String(n.folder));
    }
}

void FrmProperty::offerFiles(QLineEdit* field, QLabel* warning, const QString& folder)
{
    if (gameDir_.isEmpty())
        return;
    const QDir dir(QDir(gameDir_).filePath(folder));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    field->setCompleter(MakeNameCompleter(files, field));
    // A name that is not there yet is kept: the file may be added later.
    auto check = [field, warning, files] {
        const QString name = field->text();
        const bool found = std::any_of(files.begin(), files.end(), [&](const QString& f) {
            return f.compare(name, Qt::CaseInsensitive) == 0;
        });
        warning->setVisible(!name.isEmpty() && !found);
    };
    connect(field, &QLineEdit::textChanged, warning, check);
    check();
}

void FrmProperty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, text1_, [this] { text1_->setFocus(); });
}

void FrmProperty::ok()
{
    EditorStage& st = map_.stages[stage_];
    if (cmbG_->currentIndex() == 0 && st.gravity == 0) {
        ShowError(this, QStringLiteral("重力が選択されていません。"));
        return;
    }
    st.title = text1_->text();
    st.music = text3_->text();
    st.bgUpper = text2_->text();
    st.bgLower = text4_->text();
    map_.mapHeader.clearMessage = text6_->text();
    map_.mapHeader.version = text5_->text();
    if (cmbG_->currentIndex() > 0)
        st.gravity = cmbG_->currentIndex() + 4;
    if (cmbLeft_->currentIndex() >= 0)
        map_.mapHeader.lives = cmbLeft_->currentIndex() + 1;
    accept();
}

}  // namespace pipoedit
