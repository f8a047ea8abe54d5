/*
 * Paints the state editor: a header, the row of states with a caption above and below each, a hint
 * and the gallery of pictures. DrawStates runs through these from top to bottom and hands each
 * tile to DrawStateTile, which lays the bevel and face first, then the picture, then the name.
 * Tile positions come from CStateEditor, while font, colours, magnification and names come from
 * the StateDrawStyle passed along. The pressed look marks the current state and the selected
 * gallery item. Nothing is kept between calls.
 */
#include "editview/state/statedraw.h"

#include "editview/state/stateeditor.h"
#include "model/statecaptions.h"
#include "platform/codepage.h"
#include "platform/monofit.h"
#include "platform/qtgeometry.h"
#include "platform/stringtable.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace ev {

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLight = qRgb(223, 223, 223);
const QRgb kShadow = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kFace = qRgb(192, 192, 192);
// The face of a pressed tile while its pane is the active one; other tiles use kFace.
const QRgb kActiveFace = qRgb(255, 255, 225);

// Hints for a gallery with pictures and for an empty one.
constexpr int kHintPictures = 3128;
constexpr int kHintEmpty = 3129;
// Room between a tile's edge and its picture, and below it for the name.
constexpr int kPictureInset = 4;
// This replaces both vertical insets: 4 go above the picture and 20 stay below it, enough for the
// name strip that starts 18 above the tile's bottom.
constexpr int kNameRoom = 24;

// One ring of the bevel: the top-left pen up the left side and along the
// top, the bottom-right pen down the right side and along the bottom, each
// line without its last pixel.
void BevelRing(QPainter& painter, const plat::Rect& rc, QRgb topLeft, QRgb bottomRight)
{
    const int l = rc.left;
    const int t = rc.top;
    const int r = rc.right;
    const int b = rc.bottom;
    // Right and bottom lie just outside the rectangle. For 10 x 10 at 0 the left line covers rows
    // 1 to 8, the top columns 0 to 8, the right rows 0 to 8 and the bottom columns 0 to 9: 36
    // pixels, each painted once. The top-right and bottom-left corners thus take the bottom-right
    // colour.
    painter.fillRect(l, t + 1, 1, b - 2 - t, topLeft);
    painter.fillRect(l, t, r - 1 - l, 1, topLeft);
    painter.fillRect(r - 1, t, 1, b - 1 - t, bottomRight);
    painter.fillRect(l, b - 1, r - l, 1, bottomRight);
}

// A single line of text in rect: centred when it fits, else from the left
// and cut at the rectangle's edge; background fills behind the text.
void DrawLine(QPainter& painter, const QRect& rect, const QString& text, QRgb background, bool clip)
{
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    const bool fits = width <= rect.width();
    const Qt::Alignment align = (fits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    // The fill is only as large as the text, not the whole rectangle: a text 60 wide in a
    // rectangle of 100 starts 20 from the left. One that is too wide starts at the left edge, and
    // its fill is cut there only with clip.
    QRect behind(rect.left() + (fits ? (rect.width() - width) / 2 : 0),
                 rect.top() + (rect.height() - metrics.height()) / 2, width, metrics.height());
    if (clip)
        behind = behind.intersected(rect);
    painter.save();
    // Intersecting keeps a clip the caller has set. The text itself is drawn with TextDontClip, so
    // this clip alone cuts a long name.
    if (clip)
        painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(behind, background);
    painter.drawText(rect, static_cast<int>(align | Qt::TextSingleLine | Qt::TextDontClip), text);
    painter.restore();
}

} // namespace

void DrawBevelTile(QPainter& painter, const plat::Rect& rc, bool large, bool pressed,
                   const StateDrawStyle& style)
{
    // The depth counts rings: one outer and one inner, or two inner ones for a large or magnified
    // tile.
    const int depth = style.magnify || large ? 3 : 2;
    // Pressing swaps the light and dark sides, which makes the tile look sunken.
    const QRgb outerTopLeft = pressed ? kBlack : kWhite;
    const QRgb innerTopLeft = pressed ? kShadow : kLight;
    const QRgb innerBottomRight = pressed ? kLight : kShadow;
    const QRgb outerBottomRight = pressed ? kWhite : kBlack;
    for (int i = 0; i < depth; ++i) {
        plat::Rect ring = rc;
        ring.InflateRect(-i, -i);
        if (i == 0)
            BevelRing(painter, ring, outerTopLeft, outerBottomRight);
        else
            BevelRing(painter, ring, innerTopLeft, innerBottomRight);
    }
    // The face starts inside the last ring; a tile no larger than its bevel has none left to fill.
    plat::Rect face = rc;
    face.InflateRect(-depth, -depth);
    if (!face.IsRectEmpty())
        painter.fillRect(plat::ToQRect(face), pressed && style.activePane ? kActiveFace : kFace);
}

// Gives the size a picture is shown at, magnified first and then fitted into room; {0, 0} means
// there is nothing to draw.
plat::Size StatePictureSize(plat::Size picture, plat::Size room, bool large, const StateDrawStyle& style)
{
    // Testing magMin prevents a division by zero. With magMax 3 and magMin 2 a side of 32 becomes
    // 48; the product is formed in long long so that it cannot overflow an int.
    if ((style.magnify || large) && style.magMin > 0) {
        picture.cx = static_cast<int>(static_cast<long long>(picture.cx) * style.magMax / style.magMin);
        picture.cy = static_cast<int>(static_cast<long long>(picture.cy) * style.magMax / style.magMin);
    }
    // Tested after magnifying, since a ratio below 1 can round a small side down to 0.
    if (picture.cx <= 0 || picture.cy <= 0 || room.cx <= 0 || room.cy <= 0)
        return {0, 0};
    return plat::FitIntoBox(picture, room);
}

void DrawStateTile(QPainter& painter, const plat::Rect& rc, const plat::MonoBitmap* picture,
                   const std::string& name, bool pressed, bool large, const StateDrawStyle& style)
{
    DrawBevelTile(painter, rc, large, pressed, style);
    const bool withName = style.showNames && !large;
    // An 80 x 80 tile leaves 72 x 56 for the picture with a name and 72 x 72 without.
    const plat::Size room{rc.Width() - 2 * kPictureInset,
                          rc.Height() - (withName ? kNameRoom : 2 * kPictureInset)};
    if (picture != nullptr) {
        const plat::Size shown = StatePictureSize(picture->GetSize(), room, large, style);
        if (shown.cx > 0 && shown.cy > 0) {
            // The bitmap is brought to its final size while still monochrome and coloured
            // afterwards, so drawImage only has to copy it.
            QImage image = plat::StretchBlackOnWhite(*picture, shown.cx, shown.cy).ToImage();
            // Index 0 is painted black and index 1 in the face colour, so the picture's ground is
            // grey instead of white.
            image.setColorTable({kBlack, kFace});
            painter.drawImage(QPoint(rc.left + kPictureInset + (room.cx - shown.cx) / 2,
                                     rc.top + kPictureInset + (room.cy - shown.cy) / 2),
                              image);
        }
    }
    if (withName) {
        // A QRect made from two points includes both, hence the extra - 1: the strip covers 14
        // rows, from bottom - 18 to bottom - 5.
        const QRect strip(QPoint(rc.left + 6, rc.bottom - 18), QPoint(rc.right - 6 - 1, rc.bottom - 4 - 1));
        painter.setPen(QColor(kBlack));
        DrawLine(painter, strip, plat::Shown(name), pressed && style.activePane ? kActiveFace : kFace, true);
    }
}

void DrawStates(QPainter& painter, const CStateEditor& editor, const StateTileGrid& grid,
                const QRect& visible, const std::string& header, const StateDrawStyle& style)
{
    painter.save();
    painter.setFont(style.font);
    painter.setPen(QColor(kFace));
    const QFontMetrics metrics(style.font);
    // The header's background is measured in the same font as its text, so it covers just the
    // text.
    painter.fillRect(
        QRect(QPoint(4, 4), QSize(metrics.horizontalAdvance(plat::Shown(header)), metrics.height())),
        style.background);
    // With TextDontClip the 1 x 1 rectangle serves only as the top-left anchor.
    painter.drawText(QRect(4, 4, 1, 1), static_cast<int>(Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip),
                     plat::Shown(header));

    for (int i = 0; i < CStateEditor::kStateCount; ++i) {
        const plat::Rect tile = CStateEditor::StateTileRect(i);
        painter.setPen(QColor(kFace));
        // Captions are not clipped, so one wider than its tile runs on to the right with its
        // background behind it.
        DrawLine(painter, QRect(QPoint(tile.left, 28), QPoint(tile.right - 1, 39)),
                 plat::Shown(GetStateCaption(4, i)), style.background, false);
        // Large tiles show no name, so an empty one is passed.
        DrawStateTile(painter, tile, editor.GetStateBitmap(i), {}, i == editor.m_nCurState, true, style);
        painter.setPen(QColor(kFace));
        DrawLine(painter, QRect(QPoint(tile.left, 130), QPoint(tile.right - 1, 141)),
                 plat::Shown(GetStateCaption(0, i)), style.background, false);
    }

    const int hint = editor.GetStateGalleryCount() > 0 ? kHintPictures : kHintEmpty;
    painter.setPen(QColor(kFace));
    // The width of 380 sets where the hint wraps; a longer text may run below the 30 rows.
    painter.drawText(QRect(4, 156, 380, 30),
                     static_cast<int>(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip),
                     plat::Shown(plat::LoadResString(hint)));

    for (int i = 0; i < editor.GetStateGalleryCount(); ++i) {
        const plat::Rect tile = editor.GetStateItemRect(i, grid);
        // The tile's bottom lies outside it, while QRect::bottom() is the last row inside. With
        // rows 100 to 199 visible, a tile with bottom 100 or top 200 is skipped and one with top
        // 199 is drawn.
        if (tile.bottom <= visible.top() || tile.top > visible.bottom())
            continue;
        DrawStateTile(painter, tile, editor.GetStateGalleryBitmap(i), editor.GetStateGalleryName(i),
                      i == editor.m_nStateGallerySel, false, style);
    }
    painter.restore();
}

} // namespace ev
