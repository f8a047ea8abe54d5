// Painting helpers of the printed sheets.
#include "editview/print/printpaint.h"

#include "editview/print/printlayout.h"
#include "platform/codepage.h"
#include "platform/format.h"
#include "platform/monobitmap.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"

#include <QFontMetrics>
#include <QPainter>

namespace printpaint {

namespace {
// Large enough for any single line of a sheet.
constexpr int kTextRoom = 4000;
} // namespace

QString ResourceText(int id)
{
    return plat::Shown(plat::LoadResString(id));
}

QString ResourceNumber(int id, int number)
{
    return plat::Shown(plat::Format(plat::LoadResString(id), number));
}

// Square caps run half the pen's width past each end and mitred joins stay sharp, so lines that
// meet at a corner close it.
QPen SolidPen(int width)
{
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

void TextAt(QPainter& painter, int x, int y, const QString& text)
{
    // Only the rectangle's top-left corner places the text; its size is mere room.
    painter.drawText(QRect(x, y, kTextRoom, kTextRoom),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

QString ShortName(const QFont& font, const QString& text, int maxWidth)
{
    const QFontMetrics metrics(font);
    // The shortening itself knows no fonts: it gets UTF-16 text and this callback, which measures
    // each shorter candidate in font.
    const std::u16string shortened =
        printlayout::ShortenToWidth(text.toStdU16String(), maxWidth, [&metrics](const std::u16string& s) {
            return metrics.horizontalAdvance(QString::fromStdU16String(s));
        });
    return QString::fromStdU16String(shortened);
}

QString CellSizeText(int width, int height, plat::Size cell)
{
    // The cell is tested first, so the remainders never divide by zero. With 8 x 8 cells, 128 x 64
    // gives 16 and 8, while a width of 130 gives the unknown text.
    if (cell.cx <= 0 || cell.cy <= 0 || width % cell.cx != 0 || height % cell.cy != 0)
        return plat::Shown(csPrintSizeUnknown);
    return plat::Shown(plat::Format(csFmtPrintSize, width / cell.cx, height / cell.cy));
}

void DrawPicture(QPainter& painter, const plat::MonoBitmap& picture, const QRect& target, QColor paper)
{
    if (target.isEmpty())
        return;
    QImage image = picture.ToImage();
    // Colour index 1 is the paper; it is changed in the local image only.
    image.setColor(1, paper.rgb());
    painter.save();
    // Smoothing would blur the edges of the stretched pixels; save and restore give the caller its
    // own hint back.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image);
    painter.restore();
}

QRect PictureInBox(int left, int top, int width, int height)
{
    // FitIntoBox expects the doubled size. 60 x 30 is passed as 120 x 60, comes back as 72 x 36
    // and is placed at left + 4, top + 22.
    const plat::Size size = printlayout::FitIntoBox(2 * width, 2 * height);
    const int box = printlayout::kPictureBox;
    return {left + (box - size.cx) / 2 + 4, top + (box - size.cy) / 2 + 4, size.cx, size.cy};
}

} // namespace printpaint
