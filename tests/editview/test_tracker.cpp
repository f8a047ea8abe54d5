// The trackers without a window: a drag is a press, a path of mouse
// positions and a release or a cancel; each case gives the final rectangle,
// the result and the feedback left over (none). Display 64 x 48 pixels of
// 8 x 8 cells, editable band rows 2 to 4; symbol 16 x 12 pixels at zoom 4.
#include "editview/trackers/drawtracker.h"
#include "editview/trackers/objecttracker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tells Drive how to end a drag, so one table can hold both released and cancelled runs.
enum class Finish { Release, Cancel };

// The symbol zoom stays at 4 whatever zoom is passed, so the zoom argument scales only the display
// side. The band's bottom edge 40 is exclusive: display row 39 is still editable and row 40 is
// not.
TrackGeometry Geometry(int zoom, plat::Point scroll = {})
{
    TrackGeometry geo;
    geo.origin = {8, 8};
    geo.scroll = scroll;
    geo.zoom = zoom;
    geo.symbolZoom = 4;
    geo.cell = {8, 8};
    geo.display = {64, 48};
    geo.band = {0, 16, 64, 40};
    geo.symbol = {16, 12};
    return geo;
}

// The client point in the middle of display pixel d, and of symbol pixel p.
plat::Point AtDisplay(const TrackGeometry& geo, plat::Point d)
{
    // Half a zoom step is 0 at zoom 1 and 2 at zoom 4, so the point stays inside pixel d at the
    // zooms used here and converting it back gives d.
    const plat::Point c = geo.DisplayToClient(d);
    return {c.x + geo.Zoom() / 2, c.y + geo.Zoom() / 2};
}
plat::Point AtSymbol(const TrackGeometry& geo, plat::Point p)
{
    // One client pixel in from the corner is still inside p, because a symbol pixel is four client
    // pixels wide. It differs from the centre offset of 2, which lets the line test tell snapping
    // from simply keeping the mouse point.
    const plat::Point c = geo.SymbolToClient(p);
    return {c.x + 1, c.y + 1};
}

// The mouse goes along path from the press, then the button is released
// where it is, or the drag is cancelled.
void Drive(CRectTracker& tracker, plat::Point press, const std::vector<plat::Point>& path, Finish finish,
           bool shift = false)
{
    // The caller must already have started the drag with StartBand or Begin; this only moves and
    // ends it.
    for (const plat::Point& p : path)
        tracker.MouseMove(p, shift);
    // The release repeats the last position of the path. The press is read only for an empty path,
    // which is why tests with a fixed path pass {} for it.
    if (finish == Finish::Release)
        tracker.ButtonUp(path.empty() ? press : path.back(), shift);
    else
        tracker.Cancel();
}

// A band's rectangle in display pixels, normalized.
plat::Rect DisplayBand(const TrackGeometry& geo, plat::Rect client)
{
    // The rectangle came in by value, so swapping its edges leaves the tracker's own rectangle in
    // drag order. A band dragged left would otherwise compare with left and right exchanged.
    client.NormalizeRect();
    const plat::Point a = geo.ClientToDisplay(client.TopLeft());
    const plat::Point b = geo.ClientToDisplay(client.BottomRight());
    return {a.x, a.y, b.x, b.y};
}

// Right and bottom of the band are exclusive edges, so a single cell at (40, 24) reads {40, 24,
// 48, 32}, while a drag that never moved or was cancelled reads as the empty {40, 24, 40, 24}.
struct CellsCase
{
    const char* what;
    plat::Point start;             // display pixel pressed
    std::vector<plat::Point> path; // display pixels
    Finish finish;
    plat::Rect band; // display pixels, normalized
    bool result;
};

// Runs the table at zooms 1 to 4 and expects the same display rectangle each time, so a rounding
// error in the client conversion shows up as a failure at one zoom only.
TEST(DrawTracker, CellBandsAtEveryZoom)
{
    // The press at (44, 28) lies in the cell from (40, 24) to (48, 32). Moving to (52, 36) reaches
    // the cell at (48, 32), whose far corner gives 56, 40. Moving left to x 20 reaches the cell at
    // 16, and the anchor jumps to the start cell's right edge 48 so that the start cell stays
    // covered. Each axis is checked by itself: at (52, 12) the row is refused but the column still
    // grows to 56.
    const std::vector<CellsCase> cases = {
        {"right and down to the far edges", {44, 28}, {{52, 36}}, Finish::Release, {40, 24, 56, 40}, true},
        {"left past the start keeps the start cell",
         {44, 28},
         {{20, 28}},
         Finish::Release,
         {16, 24, 48, 32},
         true},
        {"back right puts the anchor back",
         {44, 28},
         {{20, 28}, {60, 28}},
         Finish::Release,
         {40, 24, 64, 32},
         true},
        {"up into the title rows: the edge stays",
         {44, 28},
         {{52, 12}},
         Finish::Release,
         {40, 24, 56, 32},
         true},
        {"down into the bottom line: the edge stays",
         {44, 28},
         {{52, 44}},
         Finish::Release,
         {40, 24, 56, 32},
         true},
        {"the row above the bottom line is in the band",
         {44, 28},
         {{44, 36}},
         Finish::Release,
         {40, 24, 48, 40},
         true},
        {"right of the display: the edge stays",
         {44, 28},
         {{52, 28}, {70, 28}},
         Finish::Release,
         {40, 24, 56, 32},
         true},
        {"first position out of range stays at the anchor: one cell",
         {44, 28},
         {{44, 2}},
         Finish::Release,
         {40, 24, 48, 32},
         true},
        {"a move inside the start cell is one cell",
         {41, 25},
         {{46, 30}},
         Finish::Release,
         {40, 24, 48, 32},
         true},
        {"cancelled", {44, 28}, {{20, 36}}, Finish::Cancel, {40, 24, 40, 24}, false},
        {"no move", {44, 28}, {}, Finish::Release, {40, 24, 40, 24}, false},
    };
    for (int zoom = 1; zoom <= 4; ++zoom) {
        // The scroll is a multiple of the zoom, so the view is shifted by whole display pixels and
        // cell edges still fall on pixel edges.
        const TrackGeometry geo = Geometry(zoom, {zoom, 2 * zoom});
        for (const CellsCase& c : cases) {
            CDrawTracker tracker(geo, DRAW_TRACK_CELLS);
            // The minimum size is one cell, given in client pixels, so it has to grow with the
            // zoom.
            tracker.m_sizeMin = {8 * zoom, 8 * zoom};
            int toggles = 0;
            // Feedback is drawn by toggling, so each figure needs a second call to vanish. An odd
            // count at the end would mean that something was left on the screen.
            tracker.m_feedback = [&](const FeedbackFigure&) { ++toggles; };
            tracker.StartBand(AtDisplay(geo, c.start), true);
            std::vector<plat::Point> path;
            for (const plat::Point& p : c.path)
                path.push_back(AtDisplay(geo, p));
            Drive(tracker, AtDisplay(geo, c.start), path, c.finish);
            const std::string what = std::string(c.what) + " at zoom " + std::to_string(zoom);
            EXPECT_EQ(DisplayBand(geo, tracker.m_rect), c.band) << what;
            EXPECT_EQ(tracker.Result(), c.result) << what;
            EXPECT_EQ(tracker.ShownFigures(), 0) << what;
            EXPECT_EQ(toggles % 2, 0) << what;
            EXPECT_FALSE(tracker.IsRunning()) << what;
        }
    }
}

// The band's anchor stays top-left and the moving corner bottom-right, as
// the user dragged.
TEST(DrawTracker, CellBandIsNotNormalized)
{
    const TrackGeometry geo = Geometry(2);
    CDrawTracker tracker(geo, DRAW_TRACK_CELLS);
    tracker.m_sizeMin = {16, 16};
    tracker.StartBand(AtDisplay(geo, {44, 28}), true);
    Drive(tracker, {}, {AtDisplay(geo, {20, 20})}, Finish::Release);
    // Dragging up and left moves the anchor to the start cell's far corner (48, 32), and the
    // moving corner is the top-left (16, 16) of the cell reached. At zoom 2 with origin 8 that
    // gives (104, 72) and (40, 40).
    EXPECT_EQ(tracker.m_rect, (plat::Rect{48 * 2 + 8, 32 * 2 + 8, 16 * 2 + 8, 16 * 2 + 8}));
}

// A rect whose right is less than its left is intended: it records a drag towards the left, and
// likewise for upward drags.
struct SymbolCase
{
    const char* what;
    int mode;
    plat::Point start;
    std::vector<plat::Point> path; // symbol pixels
    bool shift;
    plat::Rect rect; // symbol pixels, as tracked (anchor first)
};

TEST(DrawTracker, SymbolBands)
{
    // With shift the longer side wins: from (2, 2) to (7, 4) the band is 6 by 3 pixels and becomes
    // 6 by 6. Going up from (8, 9) to (10, 4), the anchor drops to row 10 and the 3 by 6 band
    // widens to {8, 10, 14, 4}. A square that does not fit is refused as a whole: (14, 4) would
    // need side 13 and reach row 15 of 12, so the 3 by 3 square from the move before stays.
    const std::vector<SymbolCase> cases = {
        {"pixel band", DRAW_TRACK_PIXELS, {3, 3}, {{6, 5}}, false, {3, 3, 7, 6}},
        {"pixel band leftwards", DRAW_TRACK_PIXELS, {3, 3}, {{1, 5}}, false, {4, 3, 1, 6}},
        {"pixel band past the symbol", DRAW_TRACK_PIXELS, {3, 3}, {{6, 5}, {20, 5}}, false, {3, 3, 7, 6}},
        {"rectangle with shift becomes square", DRAW_TRACK_RECT, {2, 2}, {{7, 4}}, true, {2, 2, 8, 8}},
        {"rectangle with shift, taller", DRAW_TRACK_RECT, {2, 2}, {{4, 7}}, true, {2, 2, 8, 8}},
        {"ellipse with shift upwards", DRAW_TRACK_ELLIPSE, {8, 9}, {{10, 4}}, true, {8, 10, 14, 4}},
        {"square out of the symbol keeps both",
         DRAW_TRACK_RECT,
         {2, 2},
         {{4, 4}, {14, 4}},
         true,
         {2, 2, 5, 5}},
        {"rectangle without shift", DRAW_TRACK_RECT, {2, 2}, {{7, 4}}, false, {2, 2, 8, 5}},
    };
    const TrackGeometry geo = Geometry(2);
    for (const SymbolCase& c : cases) {
        CDrawTracker tracker(geo, c.mode);
        // One symbol pixel at symbol zoom 4, the smallest band these modes can give; the display
        // zoom of 2 plays no part.
        tracker.m_sizeMin = {4, 4};
        tracker.StartBand(AtSymbol(geo, c.start), true);
        std::vector<plat::Point> path;
        for (const plat::Point& p : c.path)
            path.push_back(AtSymbol(geo, p));
        Drive(tracker, {}, path, Finish::Release, c.shift);
        // The corners are converted one by one and not normalized, so the expected values can
        // check the direction too.
        const plat::Point a = geo.ClientToSymbol(tracker.m_rect.TopLeft());
        const plat::Point b = geo.ClientToSymbol(tracker.m_rect.BottomRight());
        EXPECT_EQ((plat::Rect{a.x, a.y, b.x, b.y}), c.rect) << c.what;
        EXPECT_EQ(tracker.ShownFigures(), 0) << c.what;
    }
}

TEST(DrawTracker, LineEndsOnPixelCentres)
{
    const TrackGeometry geo = Geometry(2, {0, 4});
    CDrawTracker tracker(geo, DRAW_TRACK_LINE);
    tracker.StartBand(AtSymbol(geo, {1, 1}), true);
    const plat::Point start = geo.SymbolToClient({1, 1});
    // The press was one client pixel inside symbol pixel (1, 1), yet the line starts two in: the
    // tracker snaps to the centre, half of symbol zoom 4.
    EXPECT_EQ(tracker.m_rect.TopLeft(), (plat::Point{start.x + 2, start.y + 2}));
    Drive(tracker, {}, {AtSymbol(geo, {5, 3}), AtSymbol(geo, {20, 2})}, Finish::Release);
    // Out of the symbol to the right: the end keeps its column, takes the row.
    const plat::Point end{geo.SymbolToClient({5, 2}).x + 2, geo.SymbolToClient({5, 2}).y + 2};
    EXPECT_EQ(tracker.m_rect, (plat::Rect{start.x + 2, start.y + 2, end.x, end.y}));
}

// The cells rectangle holds two cell positions, not an area, so equal start and end mean that the
// stroke covers no further cell.
struct StrokeCase
{
    const char* what;
    plat::Point start;             // display pixel
    std::vector<plat::Point> path; // display pixels
    plat::Rect cells;              // start and end cell (display pixels of their top-left)
    int previewed;                 // symbol pictures in the last feedback
};

TEST(DrawTracker, StrokesAreStraightAndSkipTheStartCell)
{
    // The longer pull picks the direction, and the other coordinate returns to the start cell.
    // From x 16 to 48 the pictures stand at 24, 32, 40 and 48, hence 4. In the last case the mouse
    // goes from (20, 28) to (24, 60), taller than wide, so the column falls back to 16; row 60 is
    // below the band, so row 24 stays, and the end is the start cell again.
    const std::vector<StrokeCase> cases = {
        {"diagonal, wider than tall: horizontal", {20, 28}, {{52, 36}}, {16, 24, 48, 24}, 4},
        {"diagonal, a tie: horizontal", {20, 20}, {{36, 36}}, {16, 16, 32, 16}, 2},
        {"diagonal, taller than wide: vertical", {20, 20}, {{28, 36}}, {16, 16, 16, 32}, 2},
        {"backwards", {52, 28}, {{20, 28}}, {48, 24, 16, 24}, 4},
        {"end in the title rows stays", {20, 28}, {{20, 36}, {20, 4}}, {16, 24, 16, 32}, 1},
        {"start in the title rows stays at its anchor", {20, 4}, {{44, 4}}, {16, 0, 16, 0}, 0},
        {"end below the band keeps only its row", {20, 28}, {{52, 28}, {24, 60}}, {16, 24, 16, 24}, 0},
    };
    const TrackGeometry geo = Geometry(2);
    auto symbol = std::make_shared<plat::MonoBitmap>(8, 8);
    symbol->SetPixel(0, 0, false);
    for (const StrokeCase& c : cases) {
        CDrawTracker tracker(geo, DRAW_TRACK_STROKE, symbol);
        tracker.StartBand(AtDisplay(geo, c.start), true);
        for (const plat::Point& p : c.path)
            tracker.MouseMove(AtDisplay(geo, p), false);
        // The count must be taken between the last move and the release, because the release
        // removes the preview. Drive does both in one call, so it cannot be used here.
        const int before = tracker.ShownFigures();
        tracker.ButtonUp(AtDisplay(geo, c.path.back()), false);
        // Both ends are reduced to the top-left of their cell, so the check does not depend on
        // where inside the cell the tracker keeps its points.
        const plat::Point a = geo.CellEdge(geo.ClientToDisplay(tracker.m_rect.TopLeft()));
        const plat::Point b = geo.CellEdge(geo.ClientToDisplay(tracker.m_rect.BottomRight()));
        EXPECT_EQ((plat::Rect{a.x, a.y, b.x, b.y}), c.cells) << c.what;
        EXPECT_EQ(before, c.previewed) << c.what;
        EXPECT_EQ(tracker.ShownFigures(), 0) << c.what;
    }
}

// A rectangle band one pixel high inverts its top edge once: it shows.
TEST(DrawTracker, OnePixelHighRectangleStillShows)
{
    const TrackGeometry geo = Geometry(2);
    CDrawTracker tracker(geo, DRAW_TRACK_RECT);
    std::vector<FeedbackFigure> shown;
    tracker.m_feedback = [&](const FeedbackFigure& f) { shown.push_back(f); };
    tracker.StartBand(AtSymbol(geo, {2, 2}), true);
    tracker.MouseMove(AtSymbol(geo, {6, 2}), false);
    // Starting the band shows nothing; the first move shows exactly one figure. The assertion also
    // guards the calls to front() below.
    ASSERT_EQ(shown.size(), 1U);
    const plat::MonoBitmap mask = shown.front().Mask();
    const plat::Point origin = shown.front().MaskOrigin();
    // Pixel row 2 spans client rows 16 to 19; the edge lies in its middle.
    const int y = geo.SymbolToClient({0, 2}).y + 2 - origin.y;
    // The mask has its own origin, so client positions are shifted by it. The band covers symbol
    // columns 2 to 6, and its edge runs between the pixel centres, client x 18 up to but not
    // including 34.
    for (int x = geo.SymbolToClient({2, 0}).x + 2; x < geo.SymbolToClient({7, 0}).x - 2; ++x)
        EXPECT_TRUE(mask.GetPixel(x - origin.x, y)) << x;
}

// The two results differ where moving and ending elsewhere are not the same thing. With
// report-moved, End tells whether the items moved at some time, even if they were put back.
// Without it, a plain click also gives true, while a cancelled move or one that ends at the start
// gives false.
struct MoveCase
{
    const char* what;
    int mode;
    std::vector<plat::Point> path; // display pixels of the mouse
    Finish finish;
    plat::Point reference; // where the reference's top-left ends, display pixels
    bool resultReported;   // with report-moved true
    bool resultPlain;      // with report-moved false
};

// Two items: A, the reference, in row 3 at columns 2 and 3, and B in row 2
// at column 5; their union touches the band's top. The press is in A.
TEST(ObjectTracker, MovesInWholeCellsInsideTheBand)
{
    const plat::Point press{18, 26};
    // Offsets count from the press at (18, 26) and are cut to whole cells: x 30 is 12 pixels on,
    // so 8. Limits apply to the union {16, 16, 48, 32}, not to A alone: one cell up would leave
    // the band because of B, so only the column follows. A refused step is not shortened: after
    // one cell right the union ends at 56, and x 50 asks for 80, so A stays at 24 although 64
    // would fit.
    const std::vector<MoveCase> cases = {
        {"two cells right", OBJ_TRACK_SELECTION, {{34, 26}}, Finish::Release, {32, 24}, true, true},
        {"a part cell rounds down", OBJ_TRACK_SELECTION, {{30, 34}}, Finish::Release, {24, 32}, true, true},
        {"up is stopped by the band, right still follows",
         OBJ_TRACK_SELECTION,
         {{26, 18}},
         Finish::Release,
         {24, 24},
         true,
         true},
        {"a big step past the right edge stays, though a smaller one fits",
         OBJ_TRACK_SELECTION,
         {{26, 26}, {50, 26}},
         Finish::Release,
         {24, 24},
         true,
         true},
        {"down to the band's bottom", OBJ_TRACK_SELECTION, {{18, 34}}, Finish::Release, {16, 32}, true, true},
        {"down past it stays",
         OBJ_TRACK_SELECTION,
         {{18, 34}, {18, 44}},
         Finish::Release,
         {16, 32},
         true,
         true},
        {"left up to the edge", OBJ_TRACK_SELECTION, {{2, 26}}, Finish::Release, {0, 24}, true, true},
        {"click without moving", OBJ_TRACK_SELECTION, {{19, 27}}, Finish::Release, {16, 24}, false, true},
        {"moved, then cancelled", OBJ_TRACK_SELECTION, {{34, 26}}, Finish::Cancel, {16, 24}, true, false},
        {"moved and back to the start",
         OBJ_TRACK_SELECTION,
         {{34, 26}, {18, 26}},
         Finish::Release,
         {16, 24},
         true,
         false},
        {"floating: the same rules", OBJ_TRACK_FLOATING, {{34, 26}}, Finish::Release, {32, 24}, true, true},
        {"floating: click without moving", OBJ_TRACK_FLOATING, {}, Finish::Release, {16, 24}, false, true},
    };
    // B has no picture, so the drag must also cope with an item that has only a rectangle.
    const std::vector<TrackedItem> items = {
        {{16, 24, 32, 32}, std::make_shared<plat::MonoBitmap>(16, 8)},
        {{40, 16, 48, 24}, nullptr},
    };
    for (int zoom = 1; zoom <= 4; ++zoom) {
        const TrackGeometry geo = Geometry(zoom, {zoom, 0});
        for (const MoveCase& c : cases) {
            for (const bool reportMoved : {true, false}) {
                CObjectTracker tracker(geo, c.mode, items.front().rect, items);
                int firstMoves = 0;
                tracker.m_onFirstMove = [&] { ++firstMoves; };
                const std::string what = std::string(c.what) + " at zoom " + std::to_string(zoom);
                ASSERT_TRUE(tracker.Begin(AtDisplay(geo, press))) << what;
                // A floating drag shows its picture from the press on, a selection drag only once
                // it has moved.
                EXPECT_EQ(tracker.ShownFigures() > 0, c.mode == OBJ_TRACK_FLOATING) << what;
                std::vector<plat::Point> path;
                for (const plat::Point& p : c.path)
                    path.push_back(AtDisplay(geo, p));
                Drive(tracker, AtDisplay(geo, press), path, c.finish);
                // End is asked after the release or cancel, and each report-moved value gets its
                // own tracker and drag.
                EXPECT_EQ(tracker.End(reportMoved), reportMoved ? c.resultReported : c.resultPlain) << what;
                EXPECT_EQ(tracker.m_rect.TopLeft(), geo.DisplayToClient(c.reference)) << what;
                EXPECT_EQ(tracker.ShownFigures(), 0) << what;
                // The reported result doubles as "has moved at all", so a cancelled move and a
                // return to the start each count one first move. Floating drags never call the
                // hook.
                EXPECT_EQ(firstMoves, c.mode == OBJ_TRACK_SELECTION && c.resultReported ? 1 : 0) << what;
            }
        }
    }
}

// A press that misses the rectangle runs no drag; a floating picture shown
// at the press is gone again.
TEST(ObjectTracker, PressOutsideEndsAtOnce)
{
    const TrackGeometry geo = Geometry(2);
    CObjectTracker tracker(geo, OBJ_TRACK_FLOATING, {16, 24, 32, 32},
                           {{{16, 24, 32, 32}, std::make_shared<plat::MonoBitmap>(16, 8)}});
    // Column 50 is right of the rectangle, which ends at 32.
    EXPECT_FALSE(tracker.Begin(AtDisplay(geo, {50, 26})));
    EXPECT_FALSE(tracker.IsRunning());
    // Nothing moved, so End gives the same answer as for a click without moving.
    EXPECT_TRUE(tracker.End(false));
    EXPECT_EQ(tracker.ShownFigures(), 0);
}

// The symbol editor's paste follows the mouse pixel by pixel, without limits.
TEST(ObjectTracker, PixelsFollowTheMouse)
{
    const TrackGeometry geo = Geometry(1);
    CObjectTracker tracker(geo, OBJ_TRACK_PIXELS, {},
                           {{{0, 0, 4, 3}, std::make_shared<plat::MonoBitmap>(4, 3)}});
    // The rectangle passed in is empty, yet the press is accepted: this mode does not need a hit.
    ASSERT_TRUE(tracker.Begin(AtSymbol(geo, {1, 1})));
    Drive(tracker, {}, {AtSymbol(geo, {4, 2}), AtSymbol(geo, {30, 20})}, Finish::Release);
    EXPECT_TRUE(tracker.End(false));
    // The mouse went from (1, 1) to (30, 20), so the picture moves by (29, 19) from symbol pixel
    // (0, 0). That is outside the 16 by 12 symbol and, unlike in the other modes, is not held
    // back.
    EXPECT_EQ(tracker.m_rect.TopLeft(), geo.SymbolToClient({29, 19}));
    EXPECT_EQ(tracker.ShownFigures(), 0);
}

} // namespace
