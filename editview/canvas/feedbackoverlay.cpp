/*
 * Builds drag figures and keeps those now shown, inverting them over a picture on request. The
 * static factories normalise their input into a FeedbackFigure, from which Bounds, MaskOrigin and
 * Mask work out the touched area and its pixels. Toggle renders the mask once, when a figure is
 * added, and Apply reuses it at each paint. Toggle and Clear only return view areas, so the caller
 * has to repaint them.
 */
#include "editview/canvas/feedbackoverlay.h"

#include "editview/canvas/colourblit.h"

#include <algorithm>

FeedbackFigure FeedbackFigure::FocusRect(plat::Rect rc)
{
    FeedbackFigure figure;
    figure.m_kind = Kind::FocusRect;
    rc.NormalizeRect();
    figure.m_rect = rc;
    return figure;
}

FeedbackFigure FeedbackFigure::FocusRect(plat::Rect rc, plat::Rect clip)
{
    FeedbackFigure figure = FocusRect(rc);
    clip.NormalizeRect();
    figure.m_clip = clip;
    return figure;
}

FeedbackFigure FeedbackFigure::Lines(std::vector<plat::Point> points, int penWidth)
{
    FeedbackFigure figure;
    figure.m_kind = Kind::Lines;
    figure.m_points = std::move(points);
    figure.m_pen = std::max(penWidth, 1);
    return figure;
}

FeedbackFigure FeedbackFigure::Ellipse(plat::Rect rc, int penWidth)
{
    FeedbackFigure figure;
    figure.m_kind = Kind::Ellipse;
    rc.NormalizeRect();
    figure.m_rect = rc;
    figure.m_pen = std::max(penWidth, 1);
    return figure;
}

FeedbackFigure FeedbackFigure::Picture(const plat::MonoBitmap& picture, plat::Point at, int zoom,
                                       plat::Rect clip)
{
    return Picture(std::make_shared<const plat::MonoBitmap>(picture), at, zoom, clip);
}

// The picture must not be null, since its size is read here. m_rect holds only the part of the
// enlarged picture inside clip, while m_points keeps the unclipped corner, from which Mask finds
// the source pixels.
FeedbackFigure FeedbackFigure::Picture(std::shared_ptr<const plat::MonoBitmap> picture, plat::Point at,
                                       int zoom, plat::Rect clip)
{
    FeedbackFigure figure;
    figure.m_kind = Kind::Picture;
    figure.m_picture = std::move(picture);
    figure.m_zoom = std::max(zoom, 1);
    clip.NormalizeRect();
    figure.m_rect.IntersectRect(plat::Rect::FromPointSize(at, {figure.m_picture->Width() * figure.m_zoom,
                                                               figure.m_picture->Height() * figure.m_zoom}),
                                clip);
    figure.m_points = {at};
    return figure;
}

plat::Rect FeedbackFigure::Bounds() const
{
    plat::Rect bounds = m_rect;
    if (m_kind == Kind::Lines) {
        bounds = {};
        // The pen's full width is allowed on each side of a point, and the 1 is there because
        // right and bottom are exclusive: x = 10 with pen 2 gives 8 to 13.
        for (const plat::Point& p : m_points)
            bounds = plat::UnionRect(bounds, {p.x - m_pen, p.y - m_pen, p.x + m_pen + 1, p.y + m_pen + 1});
    }
    if (m_clip)
        bounds.IntersectRect(bounds, *m_clip);
    return bounds;
}

// Even, so that the dotted outline keeps the view's parity.
plat::Point FeedbackFigure::MaskOrigin() const
{
    const plat::Rect bounds = Bounds();
    // Clearing the lowest bit rounds down for negative values too: 7 becomes 6 and -3 becomes -4.
    return {bounds.left & ~1, bounds.top & ~1};
}

plat::MonoBitmap FeedbackFigure::Mask() const
{
    const plat::Rect bounds = Bounds();
    const plat::Point origin = MaskOrigin();
    // The size runs from the rounded origin, so an odd left or top adds a column or row.
    plat::MonoBitmap mask(bounds.right - origin.x, bounds.bottom - origin.y);
    plat::Rect local = m_rect;
    local.OffsetRect(-origin.x, -origin.y);
    switch (m_kind) {
    case Kind::FocusRect:
        mask.FocusRect(local);
        break;
    case Kind::Lines:
        for (std::size_t i = 1; i < m_points.size(); ++i)
            mask.Line({m_points[i - 1].x - origin.x, m_points[i - 1].y - origin.y},
                      {m_points[i].x - origin.x, m_points[i].y - origin.y}, m_pen, plat::DrawMode::Not);
        break;
    case Kind::Ellipse:
        mask.Ellipse(local, m_pen, plat::DrawMode::Not, false);
        break;
    case Kind::Picture: {
        const plat::Point at = m_points.front();
        for (int y = local.top; y < local.bottom; ++y) {
            // Each source pixel answers for zoom view pixels: with at.y = 10 and zoom 4, view row
            // 17 reads picture row (17 - 10) / 4 = 1. m_rect lies inside the enlarged picture, so
            // the index stays in range.
            const int py = (y + origin.y - at.y) / m_zoom;
            for (int x = local.left; x < local.right; ++x) {
                if (!m_picture->GetPixel((x + origin.x - at.x) / m_zoom, py))
                    mask.SetPixel(x, y, false);
            }
        }
        break;
    }
    }
    // Drawn black on white; the mask is white where the figure inverts.
    mask.BitBlt(0, 0, mask.Width(), mask.Height(), &mask, 0, 0, plat::RasterOp::NotSrcCopy);
    return mask;
}

bool operator==(const FeedbackFigure& a, const FeedbackFigure& b)
{
    if (a.m_kind != b.m_kind || !(a.m_rect == b.m_rect) || a.m_points != b.m_points || a.m_pen != b.m_pen ||
        a.m_zoom != b.m_zoom || a.m_clip != b.m_clip)
        return false;
    // A shared pointer settles it without looking at pixels; two separate bitmaps are left to
    // their own comparison.
    if (a.m_picture == nullptr || b.m_picture == nullptr || a.m_picture == b.m_picture)
        return a.m_picture == b.m_picture;
    return *a.m_picture == *b.m_picture;
}

plat::Rect CFeedbackOverlay::Toggle(const FeedbackFigure& figure)
{
    // A figure clipped away inverts nothing.
    if (figure.Bounds().IsRectEmpty())
        return {};
    const auto shown =
        std::find_if(m_shown.begin(), m_shown.end(), [&](const Shown& s) { return s.figure == figure; });
    if (shown != m_shown.end()) {
        m_shown.erase(shown);
        return figure.Bounds();
    }
    m_shown.push_back({figure, figure.Mask(), figure.MaskOrigin()});
    return figure.Bounds();
}

plat::Rect CFeedbackOverlay::Clear()
{
    // The union has to be taken before the list is emptied.
    plat::Rect covered;
    for (const Shown& s : m_shown)
        covered = plat::UnionRect(covered, s.figure.Bounds());
    m_shown.clear();
    return covered;
}

void CFeedbackOverlay::Apply(QImage& target, plat::Point at) const
{
    // XOR with white flips every colour bit, so the order of the figures does not matter and a
    // pixel under two of them gets its colour back.
    for (const Shown& s : m_shown)
        ev::XorMask(target, s.mask, {s.origin.x - at.x, s.origin.y - at.y}, qRgb(0xFF, 0xFF, 0xFF),
                    target.rect());
}
