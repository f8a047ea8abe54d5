#pragma once
// Rubber bands: the layout's area selection in whole cells, the symbol
// editor's pixel selection, line, rectangle and ellipse, and the stroke of
// the stamp tool that repeats a gallery symbol along a straight drag. Each
// snaps its anchor and its moving corner and keeps to its limits.
#include "editview/trackers/recttracker.h"
#include "platform/monobitmap.h"

#include <memory>

enum DrawTrackerMode {
    DRAW_TRACK_CELLS = 0,
    DRAW_TRACK_PIXELS = 1,
    DRAW_TRACK_LINE = 2,
    DRAW_TRACK_RECT = 3,
    DRAW_TRACK_ELLIPSE = 4,
    DRAW_TRACK_STROKE = 5,
};

class CDrawTracker : public CRectTracker
{
  public:
    // symbol: the picture a stroke repeats; only the stroke uses it.
    CDrawTracker(const TrackGeometry& geometry, int mode,
                 std::shared_ptr<const plat::MonoBitmap> symbol = nullptr);

    // Where a band from point is anchored for this mode.
    plat::Point SnapAnchor(plat::Point point) const;
    // Starts the band at the snapped point.
    void StartBand(plat::Point point, bool allowInvert);

    int GetMode() const { return m_nTrackMode; }
    plat::Rect m_rcAdjusted;

  protected:
    void AdjustRect(bool shift) override;
    std::vector<FeedbackFigure> Figures(const plat::Rect& rc) const override;

  private:
    void AdjustEdges(bool shift);
    void AdjustLine();
    void AdjustStroke();
    // The centre of the cell under a client point, whether the cell is inside
    // the band, and the centre whose coordinates outside the band each keep
    // the last one's instead.
    plat::Point CellCentre(plat::Point client) const;
    bool IsCellInBand(plat::Point client) const;
    plat::Point CentreInBand(plat::Point client, plat::Point last) const;
    std::vector<FeedbackFigure> StrokeFigures(const plat::Rect& rc) const;

    int m_nTrackMode;
    std::shared_ptr<const plat::MonoBitmap> m_symbol;
};
