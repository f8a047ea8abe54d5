#pragma once
// Where the gallery view puts its cells and pictures. Square cells of the
// magnification's size stand 4 pixels apart from 4 pixels in, row by row;
// a picture is fitted into its cell's picture box and centred. All in
// pixels of the view's content, before scrolling.
#include "platform/geometry.h"
#include "platform/monofit.h"

struct CEditorSettings;

class GalleryGeometry
{
  public:
    static constexpr int kMargin = 4;

    // The sizes the settings give, held to ranges that keep every cell and
    // picture box usable.
    static GalleryGeometry FromSettings(const CEditorSettings& settings);

    int ItemSize() const { return m_nItemSize; }
    bool ShowsNames() const { return m_bNames; }
    int BevelDepth() const { return m_bMagnified ? 3 : 2; }

    int CellsPerRow(int clientWidth) const;
    plat::Rect CellRect(int index, int cellsPerRow) const;
    // The symbol at a point of the content; -1 for none of count symbols.
    // Each cell takes the 2 pixels of gap on each side.
    int HitTest(plat::Point content, int cellsPerRow, int count) const;
    // The content's size: one column wide, as high as its rows.
    plat::Size ContentSize(int count, int cellsPerRow) const;

    plat::Size PictureBox() const;
    // A picture's size on the screen, magnified with the cells.
    plat::Size ShownSize(plat::Size picture) const;
    // Where a picture of that shown size goes in cell: fitted into the
    // picture box keeping its proportions, and centred.
    plat::Rect PictureRect(plat::Size shown, const plat::Rect& cell) const;
    plat::Rect NameRect(const plat::Rect& cell) const;

  private:
    int m_nItemSize = 40;
    int m_nMagMin = 40;
    int m_nMagMax = 80;
    bool m_bMagnified = false;
    bool m_bNames = false;
};

using plat::FitIntoBox;
