#pragma once
// Where the editor's secondary windows open.

class QWidget;

namespace pipoedit {

// Moves a window that is not shown yet to the middle of the screen it will open on.
void CentreOnScreen(QWidget* window);

}  // namespace pipoedit
