#include "platform/facefont.h"

#include "platform/stringconstants.h"

#include <QString>

namespace plat {

QFont FaceFont(int pixelHeight)
{
    QFont font{QString::fromLatin1(csFontFace)};
    // Where the face is missing, a plain proportional one of the same height.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace plat
