/*
 * Works out the gallery grid from the settings: FromSettings clamps the two magnifications and
 * picks the cell size, on which the other sizes and places rest. CellRect and HitTest share one
 * pitch, cell size plus margin, and must be given the same cells per row, at least 1, since they
 * divide or multiply by it. Pictures go through ShownSize and then PictureRect, which fits them
 * into the picture box.
 */
#include "gallery/gallerygeometry.h"

#include "model/editorsettings.h"

#include <algorithm>

namespace {

// The ranges the settings dialog allows; other values in the settings store
// would divide by zero or leave no room for a picture.
constexpr int kMinMagMin = 10;
constexpr int kMinMagMax = 30;
constexpr int kMaxMag = 200;
constexpr int kNameHeight = 16;

} // namespace

GalleryGeometry GalleryGeometry::FromSettings(const CEditorSettings& settings)
{
    GalleryGeometry g;
    g.m_nMagMin = std::clamp(settings.m_nSymMagMin, kMinMagMin, kMaxMag);
    // The lower bound rises with the smaller size, so the larger one never falls below it: stored
    // values of 50 and 20 give 50 and 50.
    g.m_nMagMax = std::clamp(settings.m_nSymMagMax, std::max(kMinMagMax, g.m_nMagMin), kMaxMag);
    g.m_bMagnified = settings.m_bGalMagnify;
    g.m_bNames = settings.m_bGalMagnify && settings.m_bSymMagText;
    g.m_nItemSize = g.m_bMagnified ? g.m_nMagMax : g.m_nMagMin;
    return g;
}

int GalleryGeometry::CellsPerRow(int clientWidth) const
{
    // Cells of 40 have a pitch of 44, so a width of 180 holds (180 - 4) / 44 = 4. A view too
    // narrow for one cell still gets 1, which keeps later divisions valid.
    return std::max(1, (clientWidth - kMargin) / (m_nItemSize + kMargin));
}

plat::Rect GalleryGeometry::CellRect(int index, int cellsPerRow) const
{
    const int pitch = m_nItemSize + kMargin;
    const int left = kMargin + (index % cellsPerRow) * pitch;
    const int top = kMargin + (index / cellsPerRow) * pitch;
    return {left, top, left + m_nItemSize, top + m_nItemSize};
}

int GalleryGeometry::HitTest(plat::Point content, int cellsPerRow, int count) const
{
    if (content.x < 0 || content.y < 0)
        return -1;
    // Division truncates toward zero, so the first 2 pixels belong to the first cell too.
    const int pitch = m_nItemSize + kMargin;
    // The border between two cells lies mid-gap: with cells of 40, x = 45 is still column 0 and x
    // = 46 is column 1.
    const int column = (content.x - kMargin / 2) / pitch;
    if (column >= cellsPerRow)
        return -1;
    // Computed in long long so that a point far down cannot overflow before the comparison with
    // count.
    const long long index = static_cast<long long>((content.y - kMargin / 2) / pitch) * cellsPerRow + column;
    return index < count ? static_cast<int>(index) : -1;
}

plat::Size GalleryGeometry::ContentSize(int count, int cellsPerRow) const
{
    const int width = m_nItemSize + 2 * kMargin;
    if (count <= 0)
        return {width, m_nItemSize + 2 * kMargin};
    // Rounds up: 9 symbols at 4 per row take 3 rows. An empty gallery gets the height of one row.
    const int rows = (count + cellsPerRow - 1) / cellsPerRow;
    return {width, kMargin + rows * (m_nItemSize + kMargin)};
}

plat::Size GalleryGeometry::PictureBox() const
{
    const int width = m_nItemSize - 2 * kMargin;
    // Names show only on magnified cells, which are at least 30 high, so 30 - 8 - 16 still leaves
    // 6 pixels for the picture.
    return {width, m_bNames ? m_nItemSize - 2 * kMargin - kNameHeight : width};
}

plat::Size GalleryGeometry::ShownSize(plat::Size picture) const
{
    if (!m_bMagnified)
        return picture;
    return {static_cast<int>(static_cast<long long>(picture.cx) * m_nMagMax / m_nMagMin),
            static_cast<int>(static_cast<long long>(picture.cy) * m_nMagMax / m_nMagMin)};
}

plat::Rect GalleryGeometry::PictureRect(plat::Size shown, const plat::Rect& cell) const
{
    const plat::Size box = PictureBox();
    const plat::Size fitted = FitIntoBox(shown, box);
    const int left = cell.left + kMargin + (box.cx - fitted.cx) / 2;
    const int top = cell.top + kMargin + (box.cy - fitted.cy) / 2;
    return {left, top, left + fitted.cx, top + fitted.cy};
}

plat::Rect GalleryGeometry::NameRect(const plat::Rect& cell) const
{
    // The strip starts 18 pixels above the cell's bottom, 2 below the end of the picture box, so
    // name and picture do not overlap.
    return {cell.left + 6, cell.top + m_nItemSize - 18, cell.left + m_nItemSize - 6,
            cell.top + m_nItemSize - 4};
}
