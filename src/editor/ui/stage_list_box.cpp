#include "ui/stage_list_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pipoedit {

namespace {

constexpr int kTitleRole = Qt::UserRole + 1;
constexpr int kEmptyRole = Qt::UserRole + 2;

class StageRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = rowText(index);
        // An empty stage's row is greyed: it is not saved.
        if (index.data(kEmptyRole).toBool())
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    }

    static QString rowText(const QModelIndex& index)
    {
        const QString number = index.data(Qt::DisplayRole).toString();
        const QString title = index.data(kTitleRole).toString();
        const QString empty = index.data(kEmptyRole).toBool() ? QStringLiteral("（空）") : QString();
        return number + QStringLiteral("  ") + empty + title;
    }
};

}  // namespace

void SetUpStageList(QComboBox* box)
{
    box->setItemDelegate(new StageRow(box));
    box->view()->setMinimumWidth(340);
}

void ShowStageTitles(QComboBox* box, const EditorMap& map)
{
    for (int s = 0; s < box->count() && s < kStageSlots; ++s) {
        box->setItemData(s, map.stages[s].title, kTitleRole);
        box->setItemData(s, !StageHasContent(map, s), kEmptyRole);
        box->setItemData(s, StageRowText(box, s), Qt::ToolTipRole);
    }
    const int shown = box->currentIndex();
    box->setToolTip(shown >= 0 ? StageRowText(box, shown) : QString());
}

QString StageRowText(const QComboBox* box, int row) { return StageRow::rowText(box->model()->index(row, 0)); }

}  // namespace pipoedit
