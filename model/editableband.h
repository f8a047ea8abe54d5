#pragma once
// The part of a display page that the user edits: below the title band and
// above the last cell row, in whole cells. Background outside it never
// reaches the device, so every placement check, tracker limit, select all
// and paste keeps to this one band.
#include "platform/geometry.h"

// Empty when the display has no room between the title band and the last row.
plat::Rect EditableBand(plat::Size display, plat::Size cell, int titleHeight);
