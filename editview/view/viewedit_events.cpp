// The view's window events: painting, scrolling, and the mouse input
// handed to the mode in force.
#include "editview/view/viewedit.h"

#include "editview/canvas/colourblit.h"
#include "editview/canvas/gallerylink.h"
#include "editview/layout/layouttool.h"
#include "model/editorsettings.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {

MouseInput Input(const CViewEdit& view, const QMouseEvent& event)
{
    return {event.buttons(), event.modifiers(), view.ViewPoint(event.position())};
}

} // namespace

void CViewEdit::paintEvent(QPaintEvent* event)
{
    // The view pixels that cover the area to paint.
    const qreal ratio = viewport()->devicePixelRatio();
    const qreal perLogical = ratio / ev::PixelScale(ratio);
    const QRect logical = event->rect();
    const QPoint topLeft(static_cast<int>(std::floor(logical.left() * perLogical)),
                         static_cast<int>(std::floor(logical.top() * perLogical)));
    const QPoint end(static_cast<int>(std::ceil((logical.right() + 1) * perLogical)),
                     static_cast<int>(std::ceil((logical.bottom() + 1) * perLogical)));
    const QRect client(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
    if (client.isEmpty())
        return;
    const plat::Point scroll = GetScrollPosition();
    const QRect area = client.translated(scroll.x, scroll.y);

    Mode().Paint(client, area);
}

ev::ViewLayers CViewEdit::PlainLayers() const
{
    ev::ViewLayers layers;
    layers.background = ev::ScreenColour(m_crBackground);
    layers.feedback = &m_feedback;
    return layers;
}

// The plain background goes straight onto the widget; only what lies over
// it is painted into a picture first.
void CViewEdit::PaintLayers(const QRect& client, const QRect& area, const ev::ViewLayers& layers)
{
    const QRect drawn = ev::PictureArea(area, layers);
    const QPoint origin = area.topLeft() - client.topLeft();
    QPainter painter(viewport());
    ev::FillViewPixels(painter, QRegion(client).subtracted(drawn.translated(-origin)), layers.background);
    if (drawn.isEmpty())
        return;
    QImage picture = ev::ReusedPicture(m_viewPixels, drawn.size());
    ev::PaintViewArea(picture, {drawn.x(), drawn.y()}, layers);
    ev::DrawViewPixels(painter, picture, drawn.topLeft() - origin);
}

void CViewEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    FitScrollSizes();
}

void CViewEdit::scrollContentsBy(int, int)
{
    viewport()->update();
}

void CViewEdit::mousePressEvent(QMouseEvent* event)
{
    const MouseInput input = Input(*this, *event);
    bool handled = false;
    if (event->button() == Qt::LeftButton) {
        if (!(input.buttons & Qt::LeftButton))
            EndGalleryDrag();
        handled = Mode().OnLButtonDown(input);
    } else if (event->button() == Qt::RightButton) {
        handled = Mode().OnRButtonDown(input);
    }
    if (!handled)
        QAbstractScrollArea::mousePressEvent(event);
}

void CViewEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const MouseInput input = Input(*this, *event);
    bool handled = false;
    if (event->button() == Qt::LeftButton) {
        // A release anywhere ends the gallery's drag, in every mode.
        EndGalleryDrag();
        handled = Mode().OnLButtonUp(input);
    } else if (event->button() == Qt::RightButton) {
        handled = Mode().OnRButtonUp(input);
    }
    if (!handled)
        QAbstractScrollArea::mouseReleaseEvent(event);
}

// The second press of a double click is no press of its own: a tool must
// not act twice.
void CViewEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(Input(*this, *event));
}

void CViewEdit::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(Input(*this, *event));
}

void CViewEdit::OnMouseMove(const MouseInput& input)
{
    if (!(input.buttons & Qt::LeftButton))
        EndGalleryDrag();
    if (m_pGallery != nullptr && m_pGallery->IsSymbolDragging()) {
        const QRect at = LogicalRect({input.point.x, input.point.y, input.point.x + 1, input.point.y + 1});
        m_pGallery->MoveSymbolDrag(viewport()->mapToGlobal(at.topLeft()));
    }
    UpdateCursor(input.point);
    Mode().OnMouseMove(input);
}

void CViewEdit::TakeGalleryDrag()
{
    viewport()->grabMouse();
}

void CViewEdit::EndGalleryDrag()
{
    m_layoutMode->ClearDragArm();
    if (m_pGallery != nullptr)
        m_pGallery->EndSymbolDrag();
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
}

// A click that switched the mode leaves the mouse off until its button is
// released; then the view catches up with where the mouse is.
void CViewEdit::OnButtonUpEnableMouse(const MouseInput& input)
{
    Tools().stamp.EndFirstClick();
    if (m_bMouseEnabled)
        return;
    m_bMouseEnabled = true;
    OnMouseMove(input);
}

void CViewEdit::UpdateCursor(const plat::Point& point)
{
    const int id = Mode().ChooseCursor(point);
    if (id == kCursorMove)
        viewport()->setCursor(Qt::SizeAllCursor);
    else if (id != kCursorArrow && m_hooks.loadCursor)
        viewport()->setCursor(m_hooks.loadCursor(id));
    else
        viewport()->unsetCursor();
}
