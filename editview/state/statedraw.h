#pragma once
// How state mode looks: bevelled tiles with a picture fitted into them and
// an optional name strip, and the whole page of the four state tiles with
// their captions, the hint and the state gallery below.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QFont>
#include <QRgb>

#include <string>

class CStateEditor;
class QPainter;
class QRect;
struct StateTileGrid;

namespace ev {

struct StateDrawStyle
{
    bool magnify = false;   // the gallery's magnified pictures (GalMagnify)
    bool showNames = false; // names under magnified pictures (GalMagnify and SymMagText)
    int magMin = 40;        // magnified pictures are magMax / magMin times larger
    int magMax = 80;
    bool activePane = true; // pressed tiles show the active pane's face
    QRgb background = 0;
    QFont font;
};

// The bevel of a tile over rc, 3 pixels deep when magnified or large, else 2,
// raised or pressed, and its face.
void DrawBevelTile(QPainter& painter, const plat::Rect& rc, bool large, bool pressed,
                   const StateDrawStyle& style);

// The size a picture of size takes in a tile's room: magnified when the
// gallery magnifies or the tile is large, then fitted into the room.
plat::Size StatePictureSize(plat::Size picture, plat::Size room, bool large, const StateDrawStyle& style);

// A tile over rc with picture (null for none) centred in it, white shown
// light grey, and below it the name when names are shown and the tile is
// not large.
void DrawStateTile(QPainter& painter, const plat::Rect& rc, const plat::MonoBitmap* picture,
                   const std::string& name, bool pressed, bool large, const StateDrawStyle& style);

// The page of state mode, in document space; tiles that do not reach into
// visible are left out. header: the line at the top.
void DrawStates(QPainter& painter, const CStateEditor& editor, const StateTileGrid& grid,
                const QRect& visible, const std::string& header, const StateDrawStyle& style);

} // namespace ev
