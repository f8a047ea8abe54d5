#pragma once
// Drag feedback as the trackers draw it: figures that invert what lies
// under them, so that drawing a figure a second time removes it. The
// figures are kept as a set and the paint event inverts them over the
// freshly composed picture, so a repaint during a drag leaves no remains.
// Coordinates are view pixels at scroll position 0.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QImage>

#include <memory>
#include <optional>
#include <vector>

class FeedbackFigure
{
  public:
    // A dotted outline; every other pixel of the border, counted from the
    // view's top-left, is inverted.
    static FeedbackFigure FocusRect(plat::Rect rc);
    // The same, with nothing outside clip.
    static FeedbackFigure FocusRect(plat::Rect rc, plat::Rect clip);
    // Lines from point to point, each leaving out its end pixel and
    // inverting what its pen covers, as consecutive inverting line draws do.
    static FeedbackFigure Lines(std::vector<plat::Point> points, int penWidth);
    static FeedbackFigure Ellipse(plat::Rect rc, int penWidth);
    // The black pixels of picture, each enlarged to zoom x zoom from `at`;
    // nothing outside clip.
    static FeedbackFigure Picture(const plat::MonoBitmap& picture, plat::Point at, int zoom, plat::Rect clip);
    // The same with a picture shared by the figures of a drag.
    static FeedbackFigure Picture(std::shared_ptr<const plat::MonoBitmap> picture, plat::Point at, int zoom,
                                  plat::Rect clip);

    // What the figure may touch.
    plat::Rect Bounds() const;
    // White where the figure inverts, its top-left at MaskOrigin().
    plat::MonoBitmap Mask() const;
    plat::Point MaskOrigin() const;

    friend bool operator==(const FeedbackFigure& a, const FeedbackFigure& b);

  private:
    enum class Kind { FocusRect, Lines, Ellipse, Picture };
    FeedbackFigure() = default;

    Kind m_kind = Kind::FocusRect;
    plat::Rect m_rect;
    std::vector<plat::Point> m_points;
    int m_pen = 1;
    std::shared_ptr<const plat::MonoBitmap> m_picture;
    int m_zoom = 1;
    std::optional<plat::Rect> m_clip;
};

class CFeedbackOverlay
{
  public:
    // Shows the figure, or removes it when the same figure is shown; returns
    // the area to repaint.
    plat::Rect Toggle(const FeedbackFigure& figure);
    // The area the figures covered.
    plat::Rect Clear();
    bool IsEmpty() const { return m_shown.empty(); }

    // Inverts the pixels of target, which shows the view from `at`, under
    // every figure shown.
    void Apply(QImage& target, plat::Point at) const;

  private:
    struct Shown
    {
        FeedbackFigure figure;
        plat::MonoBitmap mask;
        plat::Point origin;
    };
    std::vector<Shown> m_shown;
};
