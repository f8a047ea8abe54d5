#pragma once
// The geometry of a character-cell display in pixels: its size, its cell
// size and the heights of the title and bottom bands. One value of it travels
// from the device's parameter set through the environment and the document
// to every page, into page files and the settings dialog.
namespace plat {

struct DisplayGeometry
{
    int width = 0;
    int height = 0;
    int charWidth = 0;
    int charHeight = 0;
    int titleHeight = 0;
    int footerHeight = 0;

    int Columns() const { return charWidth > 0 ? width / charWidth : 0; }
    int Rows() const { return charHeight > 0 ? height / charHeight : 0; }
    // Display and cell size alone: what page files and the settings compare.
    bool SameCells(const DisplayGeometry& other) const
    {
        return width == other.width && height == other.height && charWidth == other.charWidth &&
               charHeight == other.charHeight;
    }
    friend bool operator==(const DisplayGeometry&, const DisplayGeometry&) = default;
};

} // namespace plat
