#pragma once
// The bevel frame around the display in layout mode and around the symbol in
// symbol mode: three rings of shading and a grey ring inside them.
#include "platform/geometry.h"

#include <QImage>

namespace ev {

// Over the outer four pixels of rc; sunken in layout mode, raised otherwise.
// The inside is left white.
void Draw3DFrame(QImage& image, const plat::Rect& rc, bool sunken);
// The same with the inside left as it is, for a picture that paints it anyway.
void Draw3DFrameRings(QImage& image, const plat::Rect& rc, bool sunken);

} // namespace ev
