#include "ui/edit_actions.h"

#include "model/commands/cut_command.h"
#include "model/commands/paste_command.h"
#include "ui/canvas_interaction.h"
#include "ui/editor_session.h"
#include "ui/message_boxes.h"

#include <QWidget>

namespace pipoedit {

EditActions::EditActions(EditorSession& session, ToolManager& tools, const CanvasInteraction& canvas, QWidget* window)
    : QObject(window), session_(session), tools_(tools), canvas_(canvas), window_(window)
{
}

void EditActions::cmdCopy()
{
    if (const auto& selection = tools_.context().selection)
        session_.clip = CopyArea(session_.doc.map(), session_.kinds, session_.curStage, *selection);
}

void EditActions::cmdCut()
{
    const auto& selection = tools_.context().selection;
    if (!selection || tools_.stroke())
        return;
    cmdCopy();
    session_.doc.push(new CutCommand(session_.doc, session_.kinds, session_.curStage, *selection));
}

void EditActions::cmdPaste()
{
    const Clip& clip = session_.clip;
    if (clip.isEmpty() || tools_.stroke())
        return;
    std::optional<QRect>& selection = tools_.context().selection;
    QPoint at;
    if (canvas_.mouseOnCanvas())
        at = canvas_.view().cellUnder(canvas_.mousePos());
    else if (selection)
        at = selection->topLeft() * kCell;
    else
        at = canvas_.view().cellUnder(QPoint(0, 0));
    auto* paste = new PasteCommand(session_.doc, session_.curStage, clip, at);
    const int missed = paste->missed();
    session_.doc.push(paste);
    selection = QRect(at / kCell, clip.cells);
    emit changed();
    if (missed > 0)
        ShowError(window_, QStringLiteral("空きがないため、%1個を貼り付けられませんでした。").arg(missed));
}

}  // namespace pipoedit
