#pragma once
// A monochrome bitmap in the layout the editor's files and tiling rely on:
// rows from the top, leftmost pixel in the most significant bit, each row
// padded to 16 bits, a set bit is white. A new bitmap is all white.
#include "platform/geometry.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

enum class RasterOp {
    Whiteness,  // destination = white
    Blackness,  // destination = black
    SrcCopy,    // destination = source
    NotSrcCopy, // destination = inverted source
    SrcInvert,  // destination = destination XOR source
};

// How a pen or brush touches the pixels it covers.
enum class DrawMode {
    White, // pixels become white
    Black, // pixels become black
    Not,   // pixels are inverted, so drawing a figure twice removes it
};

class MonoBitmap
{
  public:
    // A width or height below 1 gives a 1 x 1 bitmap, as the editor's
    // archived files expect of a zero-sized request.
    MonoBitmap(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Size GetSize() const { return {m_width, m_height}; }
    int BytesPerRow() const { return m_bytesPerRow; }

    bool GetPixel(int x, int y) const; // true = white; outside = white
    void SetPixel(int x, int y, bool white);

    // Raw rows in the layout above (height x BytesPerRow bytes).
    const std::vector<std::uint8_t>& Bits() const { return m_bits; }
    // Takes exactly height x BytesPerRow bytes; false (and no change) otherwise.
    // Bits beyond the width are cleared.
    bool SetBits(const std::vector<std::uint8_t>& bits);
    // Row y's BytesPerRow bytes to write in place, for code that fills whole
    // rows without a copy of the bits; empty outside the bitmap. The writer
    // keeps the bits beyond the width clear.
    std::span<std::uint8_t> Row(int y);

    // Combines a width x height area of src at (srcX, srcY) into this bitmap at
    // (x, y); parts outside either bitmap are clipped. src is ignored by the
    // operations that take no source.
    void BitBlt(int x, int y, int width, int height, const MonoBitmap* src, int srcX, int srcY, RasterOp op);
    void Fill(const Rect& rc, RasterOp op);

    // Figures. A line leaves out its end pixel; a rectangle's outline lies on
    // its edges with the right and bottom edges exclusive; a pen is square.
    void Line(Point from, Point to, int penWidth, DrawMode mode);
    void FrameRect(const Rect& rc, DrawMode mode);
    void FocusRect(const Rect& rc); // dotted outline, inverting; twice removes it
    void Rectangle(const Rect& rc, int penWidth, DrawMode mode, bool filled);
    void Ellipse(const Rect& rc, int penWidth, DrawMode mode, bool filled);
    // Fills the 4-connected area of the colour found at p with the given colour.
    void FloodFill(Point p, bool white);

    QImage ToImage() const;                           // Format_Mono, for painting
    static MonoBitmap FromImage(const QImage& image); // light pixels become white

    friend bool operator==(const MonoBitmap&, const MonoBitmap&) = default;

  private:
    void ClearPadding();

    int m_width;
    int m_height;
    int m_bytesPerRow;
    std::vector<std::uint8_t> m_bits;
};

// Two pictures that may be missing: the same when both are missing or both
// have the same pixels.
inline bool SamePicture(const MonoBitmap* a, const MonoBitmap* b)
{
    return a == nullptr || b == nullptr ? a == b : *a == *b;
}

} // namespace plat
