#include "ui/palette.h"

#include "model/kind_names.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pipoedit {

namespace {

constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kIconPx = 24;

// A row: the picture, the letter in bold, the name (cut with "…" where the row is narrow).
class PaletteRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        // The background, with the selection's colour.
        o.text.clear();
        o.icon = QIcon();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

        const QRect r = option.rect.adjusted(2, 1, -2, -1);
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        const QRect iconRect(r.left(), r.top() + (r.height() - kIconPx) / 2, kIconPx, kIconPx);
        icon.paint(p, iconRect);
        const bool selected = option.state & QStyle::State_Selected;
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        const QString letter = index.data(Qt::DisplayRole).toString();
        const int letterW = QFontMetrics(bold).horizontalAdvance(QStringLiteral("W"));
        const QRect letterRect(iconRect.right() + 5, r.top(), letterW, r.height());
        p->drawText(letterRect, Qt::AlignVCenter | Qt::AlignHCenter, letter);
        p->setFont(option.font);
        const QRect nameRect(letterRect.right() + 4, r.top(), r.right() - letterRect.right() - 4, r.height());
        const QString name = QFontMetrics(option.font).elidedText(index.data(kNameRole).toString(), Qt::ElideRight, nameRect.width());
        p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft, name);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        return {base.width(), std::max(base.height(), kIconPx + 2)};
    }
};

// The kind's picture scaled into a square, standing on its bottom.
QIcon iconOf(const QImage& sheet, QRect source)
{
    QImage square(32, 32, QImage::Format_RGB32);
    square.fill(Qt::black);
    if (!sheet.isNull() && source.isValid()) {
        QPainter p(&square);
        const QSize fit = source.size().scaled(32, 32, Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((32 - fit.width()) / 2, 32 - fit.height()), fit), sheet, source);
    }
    return QIcon(QPixmap::fromImage(square));
}

void addItem(QListWidget* list, QChar letter, const QIcon& icon, const QString& name)
{
    auto* item = new QListWidgetItem(QString(letter), list);
    if (!icon.isNull())
        item->setIcon(icon);
    item->setToolTip(name);
    // The Japanese half of the name shows in the row; the tooltip has both.
    item->setData(kNameRole, name.section(QStringLiteral(" / "), 0, 0));
}

}  // namespace

void FillPalettes(QListWidget* objects, QListWidget* enemies, const KindTables& kinds, const CanvasPictures& pictures)
{
    for (QListWidget* list : {objects, enemies}) {
        list->setItemDelegate(new PaletteRow(list));
        list->setIconSize(QSize(kIconPx, kIconPx));
        list->setUniformItemSizes(true);
    }
    for (QChar c : kinds.objLetters) {
        const int kind = c.unicode() - 'A';
        QIcon icon;
        if (kind >= 0 && kind < kKindSlots) {
            const ObjKind& k = kinds.objKinds[kind];
            icon = iconOf(pictures.chip, QRect(k.srcX, k.srcY, kCell, kCell));
        }
        addItem(objects, c, icon, ObjKindName(kind));
    }
    for (QChar c : kinds.enemyLetters) {
        const int kind = c.unicode() - 'a';
        QIcon icon;
        if (kind >= 0 && kind < kKindSlots) {
            const EnemyKind& k = kinds.enemyKinds[kind];
            icon = iconOf(pictures.enemy, QRect(k.srcX, k.srcY, k.width, k.height));
        }
        addItem(enemies, c, icon, EnemyKindName(kind));
    }
}

QString PaletteName(const QListWidget* list, int row)
{
    const QListWidgetItem* item = list->item(row);
    return item ? item->data(kNameRole).toString() : QString();
}

}  // namespace pipoedit
