#pragma once
// The face the program paints its own texts in, on the frame and on printed sheets.
#include <QFont>

namespace plat {

QFont FaceFont(int pixelHeight);

} // namespace plat
