#pragma once
// Drags of things: the selected objects and background region of the page,
// a floating paste or an object being placed, and the pasted pixels of the
// symbol editor. The dragged items keep their places relative to the
// reference rectangle, whose new top-left the drag gives; the layout's
// items move in whole cells and stay inside the editable band. Feedback is
// an inverted picture of every item inside a dotted outline.
#include "editview/trackers/recttracker.h"
#include "platform/monobitmap.h"

#include <functional>
#include <memory>
#include <vector>

enum ObjectTrackerMode {
    OBJ_TRACK_SELECTION = 0,
    OBJ_TRACK_FLOATING = 1,
    OBJ_TRACK_PIXELS = 2,
};

// One dragged thing: its rectangle (display pixels, symbol pixels in
// pixel mode) and its picture, null for an outline only.
struct TrackedItem
{
    plat::Rect rect;
    std::shared_ptr<const plat::MonoBitmap> picture;
};

class CObjectTracker : public CRectTracker
{
  public:
    // reference: the rectangle whose place the drag gives (ignored in pixel
    // mode); items: what is dragged, whose union the band limits hold.
    CObjectTracker(const TrackGeometry& geometry, int mode, plat::Rect reference,
                   std::vector<TrackedItem> items);

    // Before the loop: sets m_rect to m_rcPlace on the client area, the
    // grab and, but for a selection, shows the start picture. False when the
    // press misses the rectangle; End then still runs.
    bool Begin(plat::Point point);
    // After the loop: removes a start picture still shown; with reportMoved
    // true when the drag really moved, else false only when it moved and
    // ended where it started or was cancelled.
    bool End(bool reportMoved);

    // A selection drag's first real move: its items' old places go empty.
    std::function<void()> m_onFirstMove;

    int GetMode() const { return m_nTrackMode; }
    bool m_bAtStart = false;
    bool m_bMoved = false;
    plat::Point m_ptGrab;
    plat::Rect m_rcAdjusted;
    plat::Rect m_rcUnion;
    plat::Rect m_rcReference;
    // Where the drag starts (display pixels); the reference unless set.
    plat::Rect m_rcPlace;

  protected:
    void AdjustRect(bool shift) override;
    std::vector<FeedbackFigure> Figures(const plat::Rect& rc) const override;

  private:
    plat::Rect AdjustCells() const;

    int m_nTrackMode;
    std::vector<TrackedItem> m_items;
};
