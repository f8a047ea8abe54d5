#pragma once
// Where a window that wants a place goes so that all of it can be seen: moved
// the least into the area, and with its top-left corner in the area when it
// is larger than the area.
#include <QPoint>
#include <QRect>

QPoint KeepOnScreen(const QRect& wanted, const QRect& area);

// The same for a top-level widget wanting its frame's top-left corner at
// topLeft, inside the available area of the screen it lands on.
class QWidget;
QPoint KeepOnScreen(const QWidget& window, const QPoint& topLeft);
