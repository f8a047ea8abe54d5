#pragma once
// Points, sizes and rectangles in display pixels. A rectangle's right and
// bottom edges are exclusive, as in every geometry rule of the editor.
#include <algorithm>
#include <cstdint>

namespace plat {

struct Point
{
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size
{
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect FromPointSize(Point p, Size s) { return {p.x, p.y, p.x + s.cx, p.y + s.cy}; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Sides of any rectangle, however far apart its edges lie.
    std::int64_t WideWidth() const { return std::int64_t{right} - left; }
    std::int64_t WideHeight() const { return std::int64_t{bottom} - top; }
    Size GetSize() const { return {Width(), Height()}; }
    Point TopLeft() const { return {left, top}; }
    Point BottomRight() const { return {right, bottom}; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // Empty (all zero) when the two do not overlap; returns whether they do.
    bool IntersectRect(const Rect& a, const Rect& b)
    {
        *this = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
        if (IsRectEmpty()) {
            *this = {};
            return false;
        }
        return true;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle that holds both; an empty one adds nothing.
inline Rect UnionRect(const Rect& a, const Rect& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace plat
