#pragma once
// What the parts of a printed sheet paint with: texts placed by their
// top-left corner, names shortened to their room, pictures in their box.
#include "platform/geometry.h"

#include <QColor>
#include <QPen>
#include <QString>

#include <string>

class QFont;
class QPainter;
class QRect;
namespace plat {
class MonoBitmap;
}

namespace printpaint {

// A resource string as painted.
QString ResourceText(int id);
// A resource string with a number for its one "%d"; a string that does not
// take one is printed as it stands with the number after it.
QString ResourceNumber(int id, int number);

// A solid black pen of width units.
QPen SolidPen(int width);
// text with its top-left corner at (x, y), on a single line, unclipped.
void TextAt(QPainter& painter, int x, int y, const QString& text);
// text without characters from its end until it is at most maxWidth units
// wide in font.
QString ShortName(const QFont& font, const QString& text, int maxWidth);

// "w x h" in character cells, or "???" when the size is not whole cells.
QString CellSizeText(int width, int height, plat::Size cell);
// A monochrome picture stretched into target, its white pixels in paper
// colour; pixel for pixel when target is its own size.
void DrawPicture(QPainter& painter, const plat::MonoBitmap& picture, const QRect& target,
                 QColor paper = Qt::white);
// A picture of width x height pixels, twice its size and fitted, inside the
// box whose top-left corner is (left, top); where it goes.
QRect PictureInBox(int left, int top, int width, int height);

} // namespace printpaint
