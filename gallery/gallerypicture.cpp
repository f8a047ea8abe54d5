/*
 * Recolours through the colour table alone: index 0, black, becomes ink.
 */
#include "gallery/gallerypicture.h"

QImage InkImage(const plat::MonoBitmap& picture, QRgb ink)
{
    QImage image = picture.ToImage();
    image.setColorTable({ink, qRgb(255, 255, 255)});
    return image;
}
