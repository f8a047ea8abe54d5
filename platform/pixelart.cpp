/*
 * Enlarges pictures by whole factors and cuts single pictures out of a strip.
 */
#include "platform/pixelart.h"

namespace plat {

QImage PixelArtAt(const QImage& image, int scale)
{
    scale = scale < 1 ? 1 : scale;
    QImage scaled = image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

QImage StripPicture(const QImage& strip, int index, Size picture)
{
    // The division counts whole pictures: a strip 50 wide holds 3 of width 16, so index 3 gives a
    // null image.
    if (index < 0 || picture.cx <= 0 || picture.cy <= 0 || picture.cy > strip.height() ||
        index >= strip.width() / picture.cx)
        return {};
    return strip.copy(index * picture.cx, 0, picture.cx, picture.cy);
}

} // namespace plat
