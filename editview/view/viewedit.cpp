/*
 * Sets up the edit view and keeps its scroll bars, coordinates, drag feedback and active-pane mark
 * in step with the mode in force. Qt works in logical pixels and the drawing in view pixels; the
 * conversions here join the two, and the scroll position is subtracted to get from the drawing to
 * the viewport. Whatever changes the size of the drawing has to call FitScrollSizes before it
 * scrolls or repaints. Focus moves the active mark between this view and the gallery, each side
 * releasing it when the other takes it.
 */
#include "editview/view/viewedit.h"

#include "editview/canvas/gallerylink.h"
#include "editview/canvas/scrollbarfit.h"
#include "editview/layout/layouttool.h"
#include "editview/state/statelibrary.h"
#include "editview/view/layoutmode.h"
#include "editview/view/modemenu.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/doc.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "model/textrenderer.h"
#include "platform/stringtable.h"

#include <QCursor>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The framework's idle text of the status bar.
constexpr int kIdleText = 57345;
// Where the gallery's drop rectangle lies outside layout mode: off every screen.
constexpr int kNoDropArea = -100;

} // namespace

CViewEdit::CViewEdit(CDoc& doc, const CDeviceEnvironment& env, CEditorSettings& settings, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_pages(doc.GetPages()), m_env(env), m_settings(settings)
{
    // The view starts as the active pane.
    m_crBackground =
        m_settings.m_bShowActivePane ? m_settings.m_crActiveColor : m_settings.m_crBackgroundColor;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before a paint, so painting must cover every pixel of the
    // area it is asked for.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The modes come first because the later steps use them: FitScrollSizes asks the mode in force
    // for its size, and the print callbacks reach into layout mode.
    MakeModes();
    m_print = std::make_unique<CViewPrint>(
        *this, [this] { return MakePrintSource(); },
        [this] { return m_settings.m_bShowDevBitmap && !m_layoutMode->DevicePicture().isNull(); });
    BuildCommandMaps();
    FitScrollSizes();
}

CViewEdit::~CViewEdit() = default;

void CViewEdit::SetModeControls(CModeMenu* menu, std::array<QWidget*, 3> bars)
{
    m_pModeMenu = menu;
    m_modeBars = bars;
}

void CViewEdit::SetDevicePicture(const QImage* picture)
{
    m_layoutMode->SetDevicePicture(picture);
    FitScrollSizes();
    viewport()->update();
}

std::unique_ptr<plat::MonoBitmap> CViewEdit::RenderText(const std::string& text) const
{
    return RenderDeviceText(m_env, text);
}

void CViewEdit::AbortInteraction()
{
    // Both are ended whatever mode is in force, so a caller need not know where a paste was armed.
    m_layoutMode->AbortInteraction();
    Symbol().DisarmPaste();
}

// The scroll range covers the whole drawing; what the viewport shows of it
// moves with the scroll bars. Both count view pixels. The view shows or
// hides the bars itself: left to the scroll area, they come or go in a
// queued call after the paint, which then paints the old viewport and again
// the resized one.
void CViewEdit::FitScrollSizes()
{
    // The viewport's resize while a bar is laid out below: the layout still
    // runs on what it found before, and the fit follows once it is done.
    if (m_bPlacingBars)
        return;
    // Frame and bar extents as the scroll area lays them out.
    const int frame = 2 * frameWidth();
    // The room is taken from the whole widget less its frame. The viewport would not do, since it
    // already lacks the space of the bars shown now.
    const plat::Size area = ViewPixelsOf({width() - frame, height() - frame});
    const plat::Size bars =
        ViewPixelsOf({verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()});
    const CEditMode& mode = Mode();
    // The size is passed as a function because it depends on the width on offer, and a vertical
    // bar takes some of that width away.
    const ScrollBarNeed need =
        NeededScrollBars(area, bars, [&mode](int width) { return mode.ScrollSize(width); });
    const auto policy = [](bool shown) { return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    // A new policy lays the bars and the viewport out at once.
    m_bPlacingBars = true;
    if (horizontalScrollBarPolicy() != policy(need.horizontal))
        setHorizontalScrollBarPolicy(policy(need.horizontal));
    if (verticalScrollBarPolicy() != policy(need.vertical))
        setVerticalScrollBarPolicy(policy(need.vertical));
    m_bPlacingBars = false;

    // Measured again now that the bars are placed; area still includes the space that a shown bar
    // has taken.
    const plat::Size visible = ViewportPixels();
    m_sizeScroll = mode.ScrollSize(visible.cx);
    // A drawing 500 wide in a viewport of 300 scrolls from 0 to 200. One that fits gets the range
    // 0 to 0, and Qt pulls the current value into the new range.
    horizontalScrollBar()->setRange(0, std::max(0, m_sizeScroll.cx - visible.cx));
    verticalScrollBar()->setRange(0, std::max(0, m_sizeScroll.cy - visible.cy));
    horizontalScrollBar()->setPageStep(std::max(1, visible.cx));
    verticalScrollBar()->setPageStep(std::max(1, visible.cy));
}

plat::Point CViewEdit::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CViewEdit::ScrollToPosition(plat::Point position)
{
    // The scroll bar clamps the value to its range, so after a change of size the range must be
    // fitted before scrolling.
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

plat::Size CViewEdit::ViewPixelsOf(const QSize& logical) const
{
    const qreal ratio = viewport()->devicePixelRatio();
    // View pixels per logical pixel. With a device ratio of 1.5 and a PixelScale of 1, 101 logical
    // pixels make 151.5, rounded up to 152 so that a partly visible pixel counts.
    const qreal perLogical = ratio / ev::PixelScale(ratio);
    return {static_cast<int>(std::ceil(logical.width() * perLogical)),
            static_cast<int>(std::ceil(logical.height() * perLogical))};
}

plat::Size CViewEdit::ViewportPixels() const
{
    return ViewPixelsOf(viewport()->size());
}

plat::Point CViewEdit::ViewPoint(const QPointF& logical) const
{
    const qreal ratio = viewport()->devicePixelRatio();
    const qreal perLogical = ratio / ev::PixelScale(ratio);
    // Rounding down gives the pixel that holds the point, also left of or above the viewport,
    // where -0.5 becomes -1 and not 0. The scroll position is not added.
    return {static_cast<int>(std::floor(logical.x() * perLogical)),
            static_cast<int>(std::floor(logical.y() * perLogical))};
}

QRect CViewEdit::LogicalRect(const plat::Rect& client) const
{
    const qreal ratio = viewport()->devicePixelRatio();
    const qreal perView = ev::PixelScale(ratio) / ratio;
    // The edges round outward so that no touched pixel is missed. At 1.5 logical pixels per view
    // pixel, 1 to 3 becomes 1.5 to 4.5 and then 1 to 5.
    const QPoint topLeft(static_cast<int>(std::floor(client.left * perView)),
                         static_cast<int>(std::floor(client.top * perView)));
    const QPoint end(static_cast<int>(std::ceil(client.right * perView)),
                     static_cast<int>(std::ceil(client.bottom * perView)));
    // Built from a size because a QRect made of two corner points would count the second one as
    // inside.
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

void CViewEdit::InvalidateViewRect(const plat::Rect& rc)
{
    if (rc.IsRectEmpty())
        return;
    plat::Rect client = rc;
    const plat::Point scroll = GetScrollPosition();
    // From drawing to viewport: a left edge of 120 at scroll position 100 lies at 20.
    client.OffsetRect(-scroll.x, -scroll.y);
    viewport()->update(LogicalRect(client));
}

void CViewEdit::ToggleFeedback(const FeedbackFigure& figure)
{
    // Only the overlay's state changes here; the figure appears or vanishes when the rectangle
    // that Toggle returns is repainted.
    InvalidateViewRect(m_feedback.Toggle(figure));
}

void CViewEdit::ClearFeedback()
{
    InvalidateViewRect(m_feedback.Clear());
}

void CViewEdit::focusInEvent(QFocusEvent* event)
{
    // A missing hook counts as ready. Until the frame is ready, focus leaves the active mark of
    // both panes alone.
    if (!m_hooks.isFrameReady || m_hooks.isFrameReady()) {
        Tools().stamp.EndFirstClick();
        if (m_pGallery != nullptr && m_pGallery->IsActivePane())
            m_pGallery->ReleaseActivePane();
        if (!m_bActivePane) {
            m_bActivePane = true;
            if (m_settings.m_bShowActivePane) {
                m_crBackground = m_settings.m_crActiveColor;
                viewport()->update();
            } else {
                // With the background colour unchanged, only the mode's focus marks need a
                // repaint.
                Mode().RepaintFocusMarks();
            }
        }
    }
    QAbstractScrollArea::focusInEvent(event);
}

// The mark stays until the other pane takes the focus.
void CViewEdit::focusOutEvent(QFocusEvent* event)
{
    if (m_hooks.setStatusText)
        m_hooks.setStatusText(plat::LoadResString(kIdleText));
    QAbstractScrollArea::focusOutEvent(event);
}

void CViewEdit::ReleaseActivePane()
{
    if ((m_hooks.isFrameReady && !m_hooks.isFrameReady()) || !m_bActivePane)
        return;
    m_bActivePane = false;
    if (m_settings.m_bShowActivePane) {
        m_crBackground = m_settings.m_crBackgroundColor;
        viewport()->update();
    } else {
        Mode().RepaintFocusMarks();
    }
}

QRect CViewEdit::GetDisplayScreenRect() const
{
    if (!Mode().ShowsPages())
        return {QPoint(kNoDropArea, kNoDropArea), QSize(0, 0)};
    const int zoom = GetDisplayZoom();
    const plat::Point scroll = GetScrollPosition();
    const plat::Size visible = ViewportPixels();
    // The display is shifted by the scroll position and clipped to the viewport. With origin 10,
    // scroll 30, a zoomed width of 256 and 200 pixels visible, it runs from 0 to 200, not from -20
    // to 236.
    const plat::Rect client{
        std::max(0, DisplayOrigin().x - scroll.x),
        std::max(0, DisplayOrigin().y - scroll.y),
        std::min(visible.cx, DisplayOrigin().x + m_pages.GetGeometry().width * zoom - scroll.x),
        std::min(visible.cy, DisplayOrigin().y + m_pages.GetGeometry().height * zoom - scroll.y),
    };
    const QRect logical = LogicalRect(client);
    return {viewport()->mapToGlobal(logical.topLeft()), logical.size()};
}

void CViewEdit::OnLoadDisplay()
{
    if (m_hooks.loadDisplay)
        m_hooks.loadDisplay();
}

void CViewEdit::OnCancelPaste()
{
    // Only an armed paste is ended, so another interaction of layout mode goes on, unlike in
    // AbortInteraction.
    if (GetInteraction() == Interaction::PasteArmed)
        m_layoutMode->SetInteraction(Interaction::None);
    Symbol().DisarmPaste();
    // The mouse may be at rest, so the cursor is worked out from its present position instead of
    // waiting for a move.
    UpdateCursor(ViewPoint(viewport()->mapFromGlobal(QCursor::pos())));
}

void CViewEdit::OnUpdate()
{
    // The other modes do not show the pages, so a change of the document needs no repaint there.
    if (Mode().ShowsPages())
        viewport()->update();
}
