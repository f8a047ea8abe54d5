/*
 * Moves a wanted window position just far enough that the window lies inside a given area or its
 * screen.
 */
#include "editview/canvas/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint KeepOnScreen(const QRect& wanted, const QRect& area)
{
    if (area.isEmpty())
        return wanted.topLeft();
    // The minimum is taken first, so the top-left corner wins: in an area from 0 to 99, a width of
    // 30 wanted at 90 goes to 70, and a width of 120 goes to 0.
    const int x = std::max(area.left(), std::min(wanted.left(), area.right() + 1 - wanted.width()));
    const int y = std::max(area.top(), std::min(wanted.top(), area.bottom() + 1 - wanted.height()));
    return {x, y};
}

QPoint KeepOnScreen(const QWidget& window, const QPoint& topLeft)
{
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (screen == nullptr)
        screen = window.screen();
    if (screen == nullptr)
        return topLeft;
    return KeepOnScreen(QRect(topLeft, window.frameGeometry().size()), screen->availableGeometry());
}
