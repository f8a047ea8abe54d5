#pragma once
// A mouse message as the view's modes and tools take it.
#include "platform/geometry.h"

#include <Qt>

// The buttons held after the message, the keys, and the point in view pixels
// of the client area.
struct MouseInput
{
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    plat::Point point;
};
