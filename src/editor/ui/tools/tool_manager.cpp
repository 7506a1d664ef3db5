#include "ui/tools/tool_manager.h"

#include "ui/tools/enemy_tool.h"
#include "ui/tools/erase_tool.h"
#include "ui/tools/map_object_tool.h"
#include "ui/tools/selection_tool.h"
#include "ui/tools/start_position_tool.h"

namespace pipoedit {

bool IsPaletteTool(ToolId id)
{
    return id == ToolId::MapObject || id == ToolId::Enemy || id == ToolId::StartPosition || id == ToolId::Erase;
}

ToolManager::ToolManager(MapDocument& doc, const KindTables& kinds) : ctx_(doc, kinds)
{
    // In the tool bar's order.
    tools_.push_back(std::make_unique<MapObjectTool>());
    tools_.push_back(std::make_unique<EnemyTool>());
    tools_.push_back(std::make_unique<StartPositionTool>());
    tools_.push_back(std::make_unique<EraseTool>());
    auto fill = std::make_unique<FillTool>();
    fill_ = fill.get();
    tools_.push_back(std::move(fill));
    tools_.push_back(std::make_unique<SelectionTool>());
}

Tool* ToolManager::tool(ToolId id) const
{
    for (const auto& t : tools_)
        if (t->id() == id)
            return t.get();
    return nullptr;
}

void ToolManager::choose(ToolId id)
{
    if (IsPaletteTool(id))
        palette_ = id;
    chosen_ = id;
    fill_->setMaterial(palette_);
    if (onChosen)
        onChosen();
}

Tool* ToolManager::toolFor(Qt::KeyboardModifiers mods)
{
    if (mods & Qt::ControlModifier)
        return tool(ToolId::Select);
    // A fill needs something to fill with; without it the drag does the palette tool's work.
    if (((mods & Qt::ShiftModifier) || chosen_ == ToolId::Fill) && fill_->canStart(ctx_))
        return fill_;
    if (chosen_ == ToolId::Select)
        return tool(ToolId::Select);
    return tool(palette_);
}

bool ToolManager::press(QPoint cell, Qt::KeyboardModifiers mods)
{
    if (stroke_)
        return false;
    problem_.clear();
    stroke_ = toolFor(mods);
    // Any stroke but a selection ends the selection.
    if (stroke_->id() != ToolId::Select)
        ctx_.selection.reset();
    stroke_->press(ctx_, cell);
    return true;
}

void ToolManager::move(QPoint cell)
{
    if (stroke_)
        stroke_->move(ctx_, cell);
}

void ToolManager::leave()
{
    if (stroke_)
        stroke_->leave();
}

std::unique_ptr<QUndoCommand> ToolManager::release()
{
    Tool* t = stroke_;
    stroke_ = nullptr;
    if (!t)
        return nullptr;
    auto command = t->release(ctx_);
    if (t == fill_ && fill_->missed() > 0)
        problem_ = QStringLiteral("空きがないため、%1マスに置けませんでした。").arg(fill_->missed());
    return command;
}

void ToolManager::cancel()
{
    if (stroke_)
        stroke_->cancel(ctx_);
    stroke_ = nullptr;
}

ToolManager::Picked ToolManager::pick(QPoint cell) const
{
    const EditorMap& map = ctx_.doc.map();
    const QPoint at = cell * kCell;
    const int obj = FindMapObj(map, ctx_.stage, at.x(), at.y());
    if (obj >= 0)
        return {ToolId::MapObject, map.objs[ctx_.stage][obj].kind};
    const int enemy = FindEnemy(map, ctx_.stage, at.x(), at.y(), ctx_.enemyHeight());
    if (enemy >= 0)
        return {ToolId::Enemy, map.enemies[ctx_.stage][enemy].kind};
    return {ToolId::Erase, -1};
}

QString ToolManager::hint() const { return chosen()->hint(); }

}  // namespace pipoedit
