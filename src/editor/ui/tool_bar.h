#pragma once
// The tool bar: one button per canvas tool with its picture, name and key, in the tool
// manager's order. The pictures come from the game's own bitmaps where a tool places something
// the game draws, and are drawn here for the others.

#include "model/kind_tables.h"
#include "ui/canvas_drawing.h"
#include "ui/tools/tool.h"

#include <QIcon>
#include <QKeySequence>

class QAction;
class QToolBar;
class QWidget;

namespace pipoedit {

class ToolManager;

// The tool's picture, 24 x 24.
QIcon ToolIcon(ToolId id, const CanvasPictures& pictures, const KindTables& kinds);
// The key that chooses the tool: 1 to 6 in the tool bar's order.
QKeySequence ToolKey(ToolId id);
// The object name of the tool's action ("actToolFill" ...).
QString ToolActionName(ToolId id);

// A tool bar named "tbTools" with a checkable action per tool; triggering one calls `choose`.
QToolBar* MakeToolBar(QWidget* parent, const ToolManager& tools, const CanvasPictures& pictures, const KindTables& kinds,
                      const std::function<void(ToolId)>& choose);
// Checks the action of the chosen tool.
void ShowChosenTool(QToolBar* bar, ToolId id);

}  // namespace pipoedit
