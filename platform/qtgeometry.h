#pragma once
// A display rectangle as the widgets and painters take it.
#include "platform/geometry.h"

#include <QRect>

namespace plat {

inline QRect ToQRect(const Rect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}

} // namespace plat
