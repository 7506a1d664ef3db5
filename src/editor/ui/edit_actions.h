#pragma once
// The edit menu's cut, copy and paste of the selected rectangle of cells.

#include <QObject>

class QWidget;

namespace pipoedit {

class CanvasInteraction;
class ToolManager;
struct EditorSession;

class EditActions : public QObject {
    Q_OBJECT
public:
    EditActions(EditorSession& session, ToolManager& tools, const CanvasInteraction& canvas, QWidget* window);

    void cmdCopy();
    // Copies the selection and empties it; nothing while a stroke is drawn.
    void cmdCut();
    // Puts the copy at the cell under the mouse, or without the mouse on the canvas at the
    // selection or the view's top-left cell; the pasted cells become the selection.
    void cmdPaste();

signals:
    void changed();

private:
    EditorSession& session_;
    ToolManager& tools_;
    const CanvasInteraction& canvas_;
    QWidget* window_;
};

}  // namespace pipoedit
