/*
 * Snaps a mouse drag to cells or symbol pixels and turns the band into feedback figures. StartBand
 * snaps the anchor and seeds m_rcAdjusted; AdjustRect then rewrites m_rect, whose top-left is the
 * anchor and whose bottom-right is the moving end, both in client coordinates. The adjusters fall
 * back on m_rcAdjusted, the previous result, when a position is out of range. The band is left
 * unnormalized, as left > right or top > bottom records the drag's direction.
 */
#include "editview/trackers/drawtracker.h"

#include <cstdlib>

CDrawTracker::CDrawTracker(const TrackGeometry& geometry, int mode,
                           std::shared_ptr<const plat::MonoBitmap> symbol)
    : CRectTracker(geometry), m_nTrackMode(mode), m_symbol(std::move(symbol))
{
}

plat::Point CDrawTracker::SnapAnchor(plat::Point point) const
{
    switch (m_nTrackMode) {
    case DRAW_TRACK_CELLS:
        return m_geo.DisplayToClient(m_geo.CellEdge(m_geo.ClientToDisplay(point)));
    // Lines run between pixel centres, so half a pixel's zoomed size is added: at zoom 8 the
    // anchor lies 4 right of and 4 below the pixel's corner.
    case DRAW_TRACK_LINE: {
        const plat::Point corner = m_geo.SymbolToClient(m_geo.ClientToSymbol(point));
        const int half = m_geo.SymbolZoom() / 2;
        return {corner.x + half, corner.y + half};
    }
    case DRAW_TRACK_STROKE:
        return CellCentre(point);
    default:
        return m_geo.SymbolToClient(m_geo.ClientToSymbol(point));
    }
}

// Until the first adjustment the band is its anchor, so a first mouse
// position out of range keeps the band there.
void CDrawTracker::StartBand(plat::Point point, bool allowInvert)
{
    const plat::Point anchor = SnapAnchor(point);
    m_rcAdjusted = {anchor.x, anchor.y, anchor.x, anchor.y};
    StartRubberBand(anchor, allowInvert);
}

void CDrawTracker::AdjustRect(bool shift)
{
    switch (m_nTrackMode) {
    case DRAW_TRACK_LINE:
        AdjustLine();
        break;
    case DRAW_TRACK_STROKE:
        AdjustStroke();
        break;
    default:
        AdjustEdges(shift);
        break;
    }
    // Stored only after the mode's adjustment, which still needs the previous band as its fallback
    // and to tell whether the drag has crossed the anchor.
    m_rcAdjusted = m_rect;
    AdjustMinimumSize();
}

// Cells and pixel bands: the moving corner goes to the far edge of the
// cell or pixel under the mouse while the drag runs right or down, to its
// near edge otherwise; when the drag crosses the anchor, the anchor moves to
// the other edge of its cell, so the start cell stays in the band.
void CDrawTracker::AdjustEdges(bool shift)
{
    const bool cells = m_nTrackMode == DRAW_TRACK_CELLS;
    const bool square = shift && (m_nTrackMode == DRAW_TRACK_RECT || m_nTrackMode == DRAW_TRACK_ELLIPSE);
    const int stepX = cells ? m_geo.CellWidth() : 1;
    const int stepY = cells ? m_geo.CellHeight() : 1;
    const int zoom = cells ? m_geo.Zoom() : m_geo.SymbolZoom();
    // From here on the same arithmetic serves both kinds of band: display units in steps of a
    // cell, or symbol pixels in steps of 1.
    const auto toUnits = [&](plat::Point c) {
        return cells ? m_geo.ClientToDisplay(c) : m_geo.ClientToSymbol(c);
    };
    const auto toClient = [&](plat::Point u) {
        return cells ? m_geo.DisplayToClient(u) : m_geo.SymbolToClient(u);
    };
    const plat::Rect limits = cells ? m_geo.band : plat::Rect{0, 0, m_geo.symbol.cx, m_geo.symbol.cy};

    plat::Point anchor = m_rect.TopLeft();
    const plat::Point mouse = m_rect.BottomRight();
    const plat::Point units = toUnits(mouse);
    // With cells 8 wide and the mouse at unit 19, a drag to the right ends at (19 / 8 + 1) * 8 =
    // 24 and one to the left at 19 / 8 * 8 = 16.
    plat::Point edge{anchor.x <= mouse.x ? (units.x / stepX + 1) * stepX : units.x / stepX * stepX,
                     anchor.y <= mouse.y ? (units.y / stepY + 1) * stepY : units.y / stepY * stepY};
    plat::Point corner = toClient(edge);

    // The longer side sets the square and the shorter one keeps its direction: dx 40 and dy 24 put
    // the corner 40 from the anchor both ways. The edge is converted again so that the range check
    // below sees the squared corner.
    if (square) {
        const int dx = std::abs(corner.x - anchor.x);
        const int dy = std::abs(corner.y - anchor.y);
        if (dx >= dy) {
            corner.y = anchor.y > corner.y ? anchor.y - dx : anchor.y + dx;
            edge.y = toUnits(corner).y;
        } else {
            corner.x = anchor.x > corner.x ? anchor.x - dy : anchor.x + dy;
            edge.x = toUnits(corner).x;
        }
    }
    // An edge equal to the right or bottom limit is allowed, because it is exclusive: in a symbol
    // 16 wide, 16 is in and 17 is out.
    const bool columnOut = edge.x < limits.left || edge.x > limits.right;
    const bool rowOut = edge.y < limits.top || edge.y > limits.bottom;
    // An axis out of range keeps its last position while the other goes on following the mouse. A
    // square takes both from the last band, or its sides would differ.
    if (columnOut) {
        corner.x = m_rcAdjusted.right;
        if (square)
            corner.y = m_rcAdjusted.bottom;
    }
    if (rowOut) {
        corner.y = m_rcAdjusted.bottom;
        if (square)
            corner.x = m_rcAdjusted.right;
    }

    // Moves only on the call where the direction turns, judged by the last band, so the shift is
    // not added again while the drag stays on that side. At zoom 1 with cells 8 wide, an anchor at
    // 16 dragged left to 8 becomes 24, and the band 8 to 24 still holds the start cell.
    if (m_rcAdjusted.left <= m_rcAdjusted.right && anchor.x > corner.x)
        anchor.x += stepX * zoom;
    else if (m_rcAdjusted.left > m_rcAdjusted.right && anchor.x <= corner.x)
        anchor.x -= stepX * zoom;
    if (m_rcAdjusted.top <= m_rcAdjusted.bottom && anchor.y > corner.y)
        anchor.y += stepY * zoom;
    else if (m_rcAdjusted.top > m_rcAdjusted.bottom && anchor.y <= corner.y)
        anchor.y -= stepY * zoom;
    m_rect = {anchor.x, anchor.y, corner.x, corner.y};
}

// Both ends on pixel centres, each inside the symbol or where it was.
void CDrawTracker::AdjustLine()
{
    const int zoom = m_geo.SymbolZoom();
    // Finds the pixel's index and returns its centre in client coordinates. At zoom 8, a point 21
    // right of the symbol's origin has index 2 and moves to 2 * 8 + 4 = 20.
    const auto centre = [&](int client, int scroll, int size, int kept) {
        const int index = (client + scroll - TrackGeometry::kSymbolOrigin) / zoom;
        if (index < 0 || index >= size)
            return kept;
        return index * zoom - scroll + zoom / 2 + TrackGeometry::kSymbolOrigin;
    };
    // The four coordinates are judged separately, so an end beyond the symbol's side still follows
    // the mouse up and down.
    m_rect = {centre(m_rect.left, m_geo.scroll.x, m_geo.symbol.cx, m_rcAdjusted.left),
              centre(m_rect.top, m_geo.scroll.y, m_geo.symbol.cy, m_rcAdjusted.top),
              centre(m_rect.right, m_geo.scroll.x, m_geo.symbol.cx, m_rcAdjusted.right),
              centre(m_rect.bottom, m_geo.scroll.y, m_geo.symbol.cy, m_rcAdjusted.bottom)};
}

plat::Point CDrawTracker::CellCentre(plat::Point client) const
{
    const plat::Point corner = m_geo.DisplayToClient(m_geo.CellEdge(m_geo.ClientToDisplay(client)));
    // Half a zoomed cell from its corner: with cells 8 wide at zoom 2, the centre lies 8 client
    // pixels in.
    return {corner.x + m_geo.CellWidth() * m_geo.Zoom() / 2,
            corner.y + m_geo.CellHeight() * m_geo.Zoom() / 2};
}

bool CDrawTracker::IsCellInBand(plat::Point client) const
{
    const plat::Point cell = m_geo.CellEdge(m_geo.ClientToDisplay(client));
    // Right and bottom are exclusive, so a cell starting on either edge is outside.
    return cell.x >= m_geo.band.left && cell.x < m_geo.band.right && cell.y >= m_geo.band.top &&
           cell.y < m_geo.band.bottom;
}

plat::Point CDrawTracker::CentreInBand(plat::Point client, plat::Point last) const
{
    const plat::Point cell = m_geo.CellEdge(m_geo.ClientToDisplay(client));
    const plat::Point centre = CellCentre(client);
    const bool column = cell.x >= m_geo.band.left && cell.x < m_geo.band.right;
    const bool row = cell.y >= m_geo.band.top && cell.y < m_geo.band.bottom;
    // Each axis falls back on its own, so an end that leaves the band sideways can still move
    // along the rows.
    return {column ? centre.x : last.x, row ? centre.y : last.y};
}

// Both ends on cell centres; a diagonal drag becomes straight, horizontal
// unless it is more tall than wide.
void CDrawTracker::AdjustStroke()
{
    // A start outside the band stays at its anchor, and so does the end.
    if (!IsCellInBand(m_rect.TopLeft())) {
        // The band shrinks to a point, for which StrokeFigures yields no picture.
        m_rect = {m_rcAdjusted.left, m_rcAdjusted.top, m_rcAdjusted.left, m_rcAdjusted.top};
        return;
    }
    const plat::Point start = CellCentre(m_rect.TopLeft());
    plat::Point end = CellCentre(m_rect.BottomRight());
    if (end.x != start.x && end.y != start.y) {
        // The shorter distance is dropped: 40 across and 24 down leaves a horizontal stroke. Equal
        // distances give a horizontal one too.
        if (std::abs(start.x - end.x) < std::abs(start.y - end.y))
            end.x = start.x;
        else
            end.y = start.y;
        end = CellCentre(end);
    }
    // The range check follows the straightening, so it judges the end really used and not the cell
    // under the mouse.
    end = CentreInBand(end, m_rcAdjusted.BottomRight());
    m_rect = {start.x, start.y, end.x, end.y};
}

std::vector<FeedbackFigure> CDrawTracker::Figures(const plat::Rect& rc) const
{
    plat::Rect norm = m_geo.ToView(rc);
    norm.NormalizeRect();
    // Half a zoomed pixel moves the outline from the band's edges to the centres of its edge
    // pixels.
    const int h = m_geo.SymbolZoom() / 2;
    switch (m_nTrackMode) {
    case DRAW_TRACK_LINE: {
        // Taken from rc and not from norm, since normalizing would mirror a line that rises to the
        // right.
        const plat::Rect view = m_geo.ToView(rc);
        return {FeedbackFigure::Lines({view.TopLeft(), view.BottomRight()}, 1)};
    }
    case DRAW_TRACK_RECT: {
        // A band one pixel wide or high is not inverted twice.
        const int l = norm.left + h, t = norm.top + h, r = norm.right - h, b = norm.bottom - h;
        std::vector<plat::Point> path{{l, t}, {r, t}, {r, b}};
        // At zoom 8, a band one pixel high from 40 to 48 has t = b = 44. Its single run is drawn
        // once, as inverting it again on the way back would wipe it out.
        if (t != b) {
            path.push_back({l, b});
            if (r != l)
                path.push_back({l, t});
        }
        return {FeedbackFigure::Lines(std::move(path), 1)};
    }
    case DRAW_TRACK_ELLIPSE:
        norm.InflateRect(-h, -h);
        return {FeedbackFigure::Ellipse(norm, 1)};
    case DRAW_TRACK_STROKE:
        return StrokeFigures(rc);
    default:
        return {FeedbackFigure::FocusRect(norm)};
    }
}

// The symbol at every cell the stroke reaches but the first.
std::vector<FeedbackFigure> CDrawTracker::StrokeFigures(const plat::Rect& rc) const
{
    if (m_symbol == nullptr)
        return {};
    const int w = m_symbol->Width();
    const int h = m_symbol->Height();
    // A size of zero would also make the step zero, and the loop below would not end.
    if (w <= 0 || h <= 0)
        return {};
    plat::Rect d{m_geo.ClientToDisplay(rc.TopLeft()).x, m_geo.ClientToDisplay(rc.TopLeft()).y,
                 m_geo.ClientToDisplay(rc.BottomRight()).x, m_geo.ClientToDisplay(rc.BottomRight()).y};
    d.NormalizeRect();
    // Centres a wide symbol on the stroke: at three cells of 8 it starts (3 - 1) / 2 * 8 = 8
    // further left, while one or two cells give no shift.
    const int shift = (w / m_geo.CellWidth() - 1) / 2 * m_geo.CellWidth();
    plat::Point a = m_geo.CellEdge(d.TopLeft());
    plat::Point b = m_geo.CellEdge(d.BottomRight());
    a.x -= shift;
    b.x -= shift;
    // AdjustStroke leaves the band straight, so one axis is enough. Stepping by the symbol's own
    // size sets the copies side by side without overlap.
    plat::Point step = a.x == b.x ? plat::Point{0, h} : plat::Point{w, 0};
    const bool backward = rc.left > rc.right || rc.top > rc.bottom;
    // Normalizing lost the direction, so the ends are swapped back to start the walk at the
    // anchor's cell, the one to be left out.
    if (backward) {
        std::swap(a, b);
        step = {-step.x, -step.y};
    }
    const plat::Rect clip = m_geo.ToView(m_geo.DisplayClientRect());
    std::vector<FeedbackFigure> figures;
    // With a symbol 8 wide and a stroke from 0 to 24, pictures go to 8, 16 and 24. One 16 wide
    // gets a single picture at 16, as 32 lies past the end.
    for (plat::Point at = a; backward ? (at.x >= b.x && at.y >= b.y) : (at.x <= b.x && at.y <= b.y);
         at = {at.x + step.x, at.y + step.y}) {
        if (!(at == a))
            figures.push_back(FeedbackFigure::Picture(m_symbol, m_geo.ToView(m_geo.DisplayToClient(at)),
                                                      m_geo.Zoom(), clip));
    }
    return figures;
}
