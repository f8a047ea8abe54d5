#pragma once
// The rectangle tracker that every drag of the edit view runs on, without
// any window: the loop (trackerloop.h) hands it the mouse and keys, it moves
// its rectangle, lets the kind of drag adjust it, and shows its feedback as
// figures that invert what lies under them. The previous feedback is
// removed by showing the same figures again before the next is shown.
#include "editview/canvas/feedbackoverlay.h"
#include "editview/trackers/trackgeometry.h"
#include "platform/geometry.h"

#include <functional>
#include <vector>

class CRectTracker
{
  public:
    // Shows a figure, or removes it when it is shown.
    using FeedbackSink = std::function<void(const FeedbackFigure&)>;

    explicit CRectTracker(const TrackGeometry& geometry) : m_geo(geometry) {}
    virtual ~CRectTracker() = default;
    CRectTracker(const CRectTracker&) = delete;
    CRectTracker& operator=(const CRectTracker&) = delete;

    // A rubber band from point: the point is the anchor, the bottom-right
    // corner follows the mouse.
    void StartRubberBand(plat::Point point, bool allowInvert);
    // A move of m_rect, grabbed at point; false when the point misses it,
    // and then no drag runs.
    bool StartMove(plat::Point point, bool allowInvert);

    // What the loop hands on. The drag ends at the button's release or is
    // cancelled (Esc, the right button, the mouse taken away).
    void MouseMove(plat::Point point, bool shift);
    void ButtonUp(plat::Point point, bool shift);
    void Cancel();
    bool IsRunning() const { return m_running; }
    // After the drag: whether the rectangle ended elsewhere than it started.
    bool Result() const { return !(m_rect == m_rcStart); }
    // The figures shown now (tests look at them).
    int ShownFigures() const { return static_cast<int>(m_shown.size()); }

    // Client coordinates; not normalized after a rubber band.
    plat::Rect m_rect;
    plat::Size m_sizeMin;
    FeedbackSink m_feedback;

  protected:
    // Called with m_rect set from the mouse; the default keeps the minimum size.
    virtual void AdjustRect(bool shift);
    // The feedback of rc.
    virtual std::vector<FeedbackFigure> Figures(const plat::Rect& rc) const = 0;

    // The minimum size on the moving corner of a rubber band.
    void AdjustMinimumSize();
    // Toggles the figures of rc: shows them, or removes them when shown.
    void DrawTrackerRect(const plat::Rect& rc);
    bool IsMove() const { return m_move; }
    // The mouse position of the event being handled.
    plat::Point MousePoint() const { return m_mouse; }

    const TrackGeometry m_geo;

  private:
    void Follow(plat::Point point, bool shift, bool final);
    void End();

    plat::Rect m_rcStart;
    plat::Point m_mouse;
    plat::Point m_grabOffset;
    plat::Size m_size;
    bool m_move = false;
    bool m_allowInvert = true;
    bool m_running = false;
    bool m_feedbackShown = false;
    std::vector<FeedbackFigure> m_shown;
};
