// Drawing the gallery: the cells of the visible band with their bevels,
// pictures, names and tool tips, and the scroll range of the whole grid.
#include "gallery/viewgallery.h"

#include "gallery/gallerypicture.h"
#include "model/editorsettings.h"
#include "platform/codepage.h"
#include "platform/qtgeometry.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Draws the gallery as a scrolled grid and keeps its scroll range and tool tips in step. Geometry
// is computed anew from the settings, and the viewport's width gives the cells per row;
// subtracting the scroll position turns content coordinates into view coordinates. paintEvent
// walks the visible cells, has DrawItem paint them and records the tip areas that viewportEvent
// searches later. Stretched pictures are kept in m_shown between paints. UpdateScrollSizes must
// run whenever the item count, the cell size or the viewport changes.
const QColor kWhite(255, 255, 255);
const QColor kLightGrey(223, 223, 223);
const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kFace(192, 192, 192);
const QColor kActiveFace(255, 255, 225);
constexpr QRgb kTemplateInk = qRgb(0, 0, 128);
constexpr QRgb kSymbolInk = qRgb(0, 0, 0);

// One ring of a bevel, k pixels in: the top-left colour along the left and
// top edges, the bottom-right colour along the right and bottom edges, the
// way the old pen paths left out their end points.
void DrawRing(QPainter& painter, const QRect& cell, int k, const QColor& topLeft, const QColor& bottomRight)
{
    const int left = cell.left() + k;
    const int top = cell.top() + k;
    const int right = cell.left() + cell.width() - 1 - k; // the last column of the ring
    const int bottom = cell.top() + cell.height() - 1 - k;
    // The four strips share no pixel, and three corners take the bottom-right colour. In a 10 by
    // 10 cell at 0,0 with k 0, the left strip covers rows 1 to 8, the top one columns 0 to 8, the
    // right one rows 0 to 8 and the bottom one columns 0 to 9.
    painter.fillRect(QRect(QPoint(left, top + 1), QPoint(left, bottom - 1)), topLeft);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, top)), topLeft);
    painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom - 1)), bottomRight);
    painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), bottomRight);
}

} // namespace

GalleryGeometry CViewGallery::Geometry() const
{
    return GalleryGeometry::FromSettings(m_settings);
}

int CViewGallery::CellsPerRow() const
{
    return Geometry().CellsPerRow(viewport()->width());
}

QPoint CViewGallery::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

int CViewGallery::HitTest(int x, int y) const
{
    // The scroll position is added here and subtracted in GetItemRect; the two must stay opposite,
    // or clicks would land on other cells than those drawn.
    const QPoint content = QPoint(x, y) + ScrollPosition();
    return Geometry().HitTest({content.x(), content.y()}, CellsPerRow(), m_library.GetItemCount());
}

QRect CViewGallery::GetItemRect(int i) const
{
    if (i < 0 || i >= m_library.GetItemCount())
        return {};
    return plat::ToQRect(Geometry().CellRect(i, CellsPerRow())).translated(-ScrollPosition());
}

void CViewGallery::RepaintItem(int i)
{
    // An index outside the symbols, such as -1 for no selection, gives an empty rectangle, so
    // callers need not check it.
    const QRect cell = GetItemRect(i);
    if (!cell.isEmpty())
        viewport()->update(cell);
}

void CViewGallery::UpdateScrollSizes()
{
    const GalleryGeometry geometry = Geometry();
    const plat::Size content =
        geometry.ContentSize(m_library.GetItemCount(), geometry.CellsPerRow(viewport()->width()));
    const QSize visible = viewport()->size();
    // The range is what does not fit. Content 1000 high in a viewport of 400 scrolls from 0 to
    // 600, in single steps of 10. Content that fits gives 0, and the step is at least 1 even for
    // content under 100.
    horizontalScrollBar()->setRange(0, std::max(0, content.cx - visible.width()));
    horizontalScrollBar()->setPageStep(visible.width());
    horizontalScrollBar()->setSingleStep(std::max(1, content.cx / 100));
    verticalScrollBar()->setRange(0, std::max(0, content.cy - visible.height()));
    verticalScrollBar()->setPageStep(visible.height());
    verticalScrollBar()->setSingleStep(std::max(1, content.cy / 100));
}

void CViewGallery::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width can change the cells per row, and with them the height of the content.
    UpdateScrollSizes();
}

void CViewGallery::scrollContentsBy(int, int)
{
    // The whole viewport is painted again, which also moves the tip areas to the cells' new
    // places.
    viewport()->update();
}

bool CViewGallery::AreToolTipsActive() const
{
    // Names under the pictures say what a tip would.
    return m_settings.m_bToolTips && !(m_settings.m_bGalMagnify && m_settings.m_bSymMagText);
}

bool CViewGallery::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const CGalleryTool* tool = nullptr;
        for (const CGalleryTool& t : m_tools) {
            if (t.rect.contains(help->pos()))
                tool = &t;
        }
        // The cell is passed along so that the tip goes away once the mouse leaves it.
        if (tool && AreToolTipsActive())
            QToolTip::showText(help->globalPos(), plat::CodePage::Current().ToQString(tool->text), viewport(),
                               tool->rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CViewGallery::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(m_crBackground));
    // The tips are collected anew for all visible cells at every paint, even when only one cell is
    // to be painted; otherwise that paint would lose the tips of the others.
    m_tools.clear();
    const GalleryGeometry geometry = Geometry();
    const int cellsPerRow = geometry.CellsPerRow(viewport()->width());
    const QPoint scroll = ScrollPosition();
    const int count = m_library.GetItemCount();
    // The distance from one row to the next. If it were 44 with a margin of 4, a scroll of 100
    // would give (100 - 4) / 44 = 2, and drawing would start with the third row.
    const int pitch = geometry.ItemSize() + GalleryGeometry::kMargin;
    // Only the rows of the visible band are drawn and given tips.
    const int firstRow = std::max(0, (scroll.y() - GalleryGeometry::kMargin) / pitch);
    painter.setFont(m_fontSmall);
    for (int i = firstRow * cellsPerRow; i < count; ++i) {
        const QRect cell = plat::ToQRect(geometry.CellRect(i, cellsPerRow)).translated(-scroll);
        // Cells run row by row, so the first one below the viewport ends the loop.
        if (cell.top() >= viewport()->height())
            break;
        if (cell.top() + cell.height() <= 0)
            continue;
        if (cell.intersects(event->rect()))
            DrawItem(painter, i, cell, geometry);
        m_tools.push_back(
            {kFirstToolId + i, cell, m_library.m_arrItems[static_cast<std::size_t>(i)].strText});
    }
}

void CViewGallery::DrawItem(QPainter& painter, int i, const QRect& cell, const GalleryGeometry& geometry)
{
    const CGalleryItem& item = m_library.m_arrItems[static_cast<std::size_t>(i)];
    // The frame also fills the face of the cell, so it must be drawn before the picture and the
    // name.
    DrawItemFrame(painter, cell, i == m_library.m_nSel);

    // Every item needs its one-colour bitmap, even one shown by its colour picture: the bitmap
    // gives the size here and the key in m_shown.
    const plat::MonoBitmap& picture = *item.pBitmap;
    const plat::Size shown = geometry.ShownSize(picture.GetSize());
    const plat::Rect content = geometry.PictureRect(shown, {0, 0, cell.width(), cell.height()});
    const QRect target = plat::ToQRect(content).translated(cell.topLeft());
    const QRgb ink = m_library.IsDynamicShown() ? kTemplateInk : kSymbolInk;
    painter.drawImage(target.topLeft(), item.colourPicture.isNull()
                                            ? ShownPicture(picture, target.size(), ink)
                                            : ShownColourPicture(item, target.size()));

    if (!geometry.ShowsNames())
        return;
    const QRect nameRect =
        plat::ToQRect(geometry.NameRect({0, 0, cell.width(), cell.height()})).translated(cell.topLeft());
    const QString name = plat::CodePage::Current().ToQString(item.strText);
    const int width = painter.fontMetrics().horizontalAdvance(name);
    // A name wider than its place shows its start.
    const int align = Qt::AlignVCenter | Qt::TextSingleLine |
                      (width <= nameRect.width() ? Qt::AlignHCenter : Qt::AlignLeft);
    // The painter goes on to the next cells, so the clip for this name must not outlast it.
    painter.save();
    painter.setClipRect(nameRect);
    painter.setPen(kBlack);
    painter.drawText(nameRect, align, name);
    painter.restore();
}

const QImage& CViewGallery::ShownPicture(const plat::MonoBitmap& picture, QSize size, QRgb ink)
{
    // A first use creates an empty entry, whose image size differs from the one asked for, so it
    // is filled below. The reference returned holds until m_shown is cleared.
    ShownImage& entry = m_shown[&picture];
    // The address alone is not enough: a bitmap can be edited in place, or a new one can lie where
    // an old one was. The content is therefore compared with the copy kept.
    if (entry.image.size() != size || entry.ink != ink || !(entry.source == picture)) {
        entry.source = picture;
        entry.ink = ink;
        // Forgetting the colour source makes a colour picture under this key be scaled anew.
        entry.colourSource = QImage();
        entry.image = InkImage(StretchBlackOnWhite(picture, size.width(), size.height()), ink);
    }
    return entry.image;
}

// A colour kind icon as it stands, each pixel repeated as the fit asks.
const QImage& CViewGallery::ShownColourPicture(const CGalleryItem& item, QSize size)
{
    ShownImage& entry = m_shown[item.pBitmap.get()];
    if (entry.image.size() != size || entry.colourSource != item.colourPicture) {
        entry.colourSource = item.colourPicture;
        // No ink: a one-colour picture at this place is made anew.
        entry.ink = 0;
        entry.image = item.colourPicture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return entry.image;
}

void CViewGallery::DrawItemFrame(QPainter& painter, const QRect& cell, bool selected) const
{
    const int depth = Geometry().BevelDepth();
    // Selection swaps light and dark, so the cell looks pressed in. With a depth of 3, this is
    // ring 0, the loop adds rings 1 and 2, and the face begins 3 pixels in.
    DrawRing(painter, cell, 0, selected ? kBlack : kWhite, selected ? kWhite : kBlack);
    for (int k = 1; k < depth; ++k)
        DrawRing(painter, cell, k, selected ? kGrey : kLightGrey, selected ? kLightGrey : kGrey);
    // Only the selected cell shows the active pane, so a change of the mark alters no other cell.
    const QColor face = selected && m_bActivePane ? kActiveFace : kFace;
    painter.fillRect(cell.adjusted(depth, depth, -depth, -depth), face);
}
