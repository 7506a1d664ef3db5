#include "ui/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pipoedit {

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->parentWidget() ? window->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace pipoedit
