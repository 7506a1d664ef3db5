#include "ui/tool_bar.h"

#include "ui/tools/tool_manager.h"

#include <QAction>
#include <QActionGroup>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

namespace pipoedit {

namespace {

constexpr int kIconPx = 24;

struct ToolKeyName {
    ToolId id;
    int key;
    const char* name;
};

const ToolKeyName kToolKeys[] = {
    {ToolId::MapObject, Qt::Key_1, "actToolMapObject"},
    {ToolId::Enemy, Qt::Key_2, "actToolEnemy"},
    {ToolId::StartPosition, Qt::Key_3, "actToolStartPosition"},
    {ToolId::Erase, Qt::Key_4, "actToolErase"},
    {ToolId::Fill, Qt::Key_5, "actToolFill"},
    {ToolId::Select, Qt::Key_6, "actToolSelect"},
};

// A part of a game bitmap scaled into the icon, standing on its bottom; false when the bitmap
// is missing or the part is empty.
bool drawPart(QPainter& p, const QImage& sheet, QRect source)
{
    if (sheet.isNull() || !source.isValid() || !sheet.rect().contains(source))
        return false;
    const QSize fit = source.size().scaled(kIconPx, kIconPx, Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint((kIconPx - fit.width()) / 2, kIconPx - fit.height()), fit), sheet, source);
    return true;
}

// A brick block, for a missing chip bitmap.
void drawBlock(QPainter& p)
{
    p.fillRect(2, 2, 20, 20, QColor(190, 110, 50));
    p.setPen(QColor(90, 50, 20));
    p.drawRect(2, 2, 19, 19);
    p.drawLine(2, 12, 21, 12);
    p.drawLine(11, 2, 11, 12);
    p.drawLine(7, 12, 7, 21);
    p.drawLine(16, 12, 16, 21);
}

// A round walker with two eyes, for a missing enemy bitmap.
void drawCreature(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 60, 160));
    p.drawEllipse(3, 5, 18, 16);
    p.setBrush(Qt::white);
    p.drawEllipse(7, 9, 4, 5);
    p.drawEllipse(13, 9, 4, 5);
    p.setBrush(QColor(60, 30, 50));
    p.drawRect(3, 20, 6, 2);
    p.drawRect(15, 20, 6, 2);
}

// A flag on a pole, for a missing character bitmap.
void drawFlag(QPainter& p)
{
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawLine(6, 3, 6, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 230));
    p.drawPolygon(QPolygon({QPoint(7, 3), QPoint(20, 7), QPoint(7, 12)}));
}

void drawEraser(QPainter& p)
{
    // A slanted rubber: its pink body and its grey end, over a line of what it rubbed out.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    p.drawLine(2, 21, 22, 21);
    p.translate(12, 11);
    p.rotate(-35);
    p.setPen(QColor(90, 60, 70));
    p.setBrush(QColor(240, 140, 170));
    p.drawRect(-9, -4, 12, 8);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(3, -4, 6, 8);
    p.resetTransform();
}

void drawFill(QPainter& p)
{
    // A rectangle of cells, every one filled.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.fillRect(3 + 6 * c, 3 + 6 * r, 5, 5, QColor(190, 110, 50));
    p.setPen(QColor(40, 40, 255));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 21, 21);
}

void drawSelection(QPainter& p)
{
    QPen pen(QColor(20, 20, 20));
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(2, 4, 19, 15);
    p.setPen(QColor(20, 20, 20));
    // The arrow that dragged it.
    QPainterPath arrow;
    arrow.moveTo(14, 12);
    arrow.lineTo(22, 20);
    p.drawPath(arrow);
    p.drawLine(22, 20, 22, 16);
    p.drawLine(22, 20, 18, 20);
}

}  // namespace

QIcon ToolIcon(ToolId id, const CanvasPictures& pictures, const KindTables& kinds)
{
    QImage image(kIconPx, kIconPx, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The first kind of each palette stands for it; fixed places when a table is empty.
    const int obj = kinds.objLetters.isEmpty() ? 0 : kinds.objLetters.at(0).unicode() - 'A';
    const int enemy = kinds.enemyLetters.isEmpty() ? 0 : kinds.enemyLetters.at(0).unicode() - 'a';
    switch (id) {
    case ToolId::MapObject: {
        const ObjKind& k = kinds.objKinds[std::clamp(obj, 0, kKindSlots - 1)];
        if (kinds.objLetters.isEmpty() || !drawPart(p, pictures.chip, QRect(k.srcX, k.srcY, kCell, kCell)))
            drawBlock(p);
        break;
    }
    case ToolId::Enemy: {
        const EnemyKind& k = kinds.enemyKinds[std::clamp(enemy, 0, kKindSlots - 1)];
        if (kinds.enemyLetters.isEmpty() || !drawPart(p, pictures.enemy, QRect(k.srcX, k.srcY, k.width, k.height)))
            drawCreature(p);
        break;
    }
    case ToolId::StartPosition:
        // The start marker the canvas draws.
        if (!drawPart(p, pictures.chr, QRect(0, 64, kCell, 2 * kCell)))
            drawFlag(p);
        break;
    case ToolId::Erase:
        drawEraser(p);
        break;
    case ToolId::Fill:
        drawFill(p);
        break;
    case ToolId::Select:
        drawSelection(p);
        break;
    }
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

QKeySequence ToolKey(ToolId id)
{
    for (const ToolKeyName& k : kToolKeys)
        if (k.id == id)
            return QKeySequence(k.key);
    return {};
}

QString ToolActionName(ToolId id)
{
    for (const ToolKeyName& k : kToolKeys)
        if (k.id == id)
            return QLatin1String(k.name);
    return {};
}

QToolBar* MakeToolBar(QWidget* parent, const ToolManager& tools, const CanvasPictures& pictures, const KindTables& kinds,
                      const std::function<void(ToolId)>& choose)
{
    auto* bar = new QToolBar(QStringLiteral("ツール"), parent);
    bar->setObjectName(QStringLiteral("tbTools"));
    bar->setMovable(false);
    bar->setIconSize(QSize(kIconPx, kIconPx));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto* group = new QActionGroup(bar);
    group->setExclusive(true);
    for (const auto& tool : tools.tools()) {
        const ToolId id = tool->id();
        const QKeySequence key = ToolKey(id);
        // The name with its key under it, as the button shows them.
        auto* a = new QAction(ToolIcon(id, pictures, kinds), tool->shortName() + QLatin1Char('\n') + key.toString(QKeySequence::NativeText), bar);
        a->setObjectName(ToolActionName(id));
        a->setCheckable(true);
        a->setShortcut(key);
        a->setToolTip(QStringLiteral("%1 (%2)\n%3").arg(tool->name(), key.toString(QKeySequence::NativeText), tool->hint()));
        group->addAction(a);
        bar->addAction(a);
        QObject::connect(a, &QAction::triggered, bar, [choose, id] { choose(id); });
    }
    return bar;
}

void ShowChosenTool(QToolBar* bar, ToolId id)
{
    if (auto* a = bar->findChild<QAction*>(ToolActionName(id)))
        a->setChecked(true);
}

}  // namespace pipoedit
