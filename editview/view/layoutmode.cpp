/*
 * Holds layout mode's state between events and turns the page into layers to paint. The display's
 * origin is worked out by PlaceDisplay and stored, and scrolling and painting build on the stored
 * value, so it has to be refreshed when the device picture or its visibility changes. Drags run as
 * modal loops through RunTrackerLoop, which records the loop so that AbortInteraction can cancel
 * it from an event handled meanwhile.
 */
#include "editview/view/layoutmode.h"

#include "editview/canvas/gallerylink.h"
#include "editview/layout/layouttool.h"
#include "editview/trackers/trackerloop.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/quobject.h"

CLayoutMode::CLayoutMode(CViewEdit& view, CEditorSettings& settings, const CDeviceEnvironment& env)
    : m_view(view), m_settings(settings), m_env(env)
{
    MakeTools();
}

CLayoutMode::~CLayoutMode() = default;

namespace {

// Around the composition's frame, what the scroll range adds on the right and below.
constexpr int kScrollMargin = 8;
constexpr plat::Size kEmptyScrollSize{20, 20};
// Where the display starts when no device picture surrounds it.
constexpr plat::Point kDisplayOrigin{8, 8};

} // namespace

void CLayoutMode::SetDevicePicture(const QImage* picture)
{
    // A null picture becomes a null QImage of size 0 by 0, which IsDevicePictureShown reports as
    // not shown. The origin depends on that answer and is placed again last.
    m_devicePicture = picture != nullptr ? picture->convertToFormat(QImage::Format_RGB32) : QImage();
    m_sizeDevBitmap = {m_devicePicture.width(), m_devicePicture.height()};
    PlaceDisplay();
}

bool CLayoutMode::IsDevicePictureShown() const
{
    return m_view.Settings().IsDevBitmapShown() && !m_devicePicture.isNull();
}

void CLayoutMode::PlaceDisplay()
{
    m_ptDisplayOrigin = IsDevicePictureShown() ? m_view.Settings().m_ptDevBitmapOffset : kDisplayOrigin;
}

bool CLayoutMode::RunTrackerLoop(CTrackerLoop& loop, Interaction interaction,
                                 const std::optional<QCursor>& cursor)
{
    m_interaction = interaction;
    // The loop belongs to the caller. The pointer is set just for the time of Run and cleared
    // after it, so a later abort cannot reach a loop that no longer exists.
    m_pTrackerLoop = &loop;
    const bool ran = loop.Run(cursor);
    m_pTrackerLoop = nullptr;
    m_interaction = Interaction::None;
    return ran;
}

void CLayoutMode::AbortInteraction()
{
    // Cancel works on a loop whose Run is still on the stack; RunTrackerLoop clears the pointer
    // once Run returns. With no loop running, resetting the interaction is all that ends an armed
    // paste.
    if (m_pTrackerLoop != nullptr)
        m_pTrackerLoop->Cancel();
    m_interaction = Interaction::None;
}

// Off the display a double click goes to the mode of what the gallery gave;
// with both loaded it ends in state mode.
void CLayoutMode::OnLButtonDblClk(const MouseInput& input)
{
    if (!m_view.HasLayoutDocument())
        return;
    if (m_view.IsInsideDisplay(input.point)) {
        DoubleClickOnDisplay(input);
        return;
    }
    if (m_view.Symbol().IsLoaded()) {
        m_view.m_bMouseEnabled = false;
        m_view.SetEditMode(EDIT_MODE_SYMBOL);
    }
    if (m_view.States().m_bStateObjectLoaded) {
        m_view.m_bMouseEnabled = false;
        m_view.SetEditMode(EDIT_MODE_STATE);
    }
}

plat::Size CLayoutMode::ScrollSize(int) const
{
    if (IsDevicePictureShown())
        return m_sizeDevBitmap;
    if (!m_view.HasLayoutDocument())
        return kEmptyScrollSize;
    const int zoom = m_view.GetDisplayZoom();
    const auto& geometry = m_view.GetPages().GetGeometry();
    // A display of 240 by 64 at zoom 2 with its origin at (8, 8) gives 496 by 144: 480 + 8 + 8
    // across and 128 + 8 + 8 down. The device picture's size above is returned without any zoom.
    return {geometry.width * zoom + m_ptDisplayOrigin.x + kScrollMargin,
            geometry.height * zoom + m_ptDisplayOrigin.y + kScrollMargin};
}

void CLayoutMode::Paint(const QRect& client, const QRect& area)
{
    m_view.PaintLayers(client, area, PrepareLayers(area));
}

ev::ViewLayers CLayoutMode::PrepareLayers(const QRect& area)
{
    ev::ViewLayers layers = m_view.PlainLayers();
    const bool inPicture = IsDevicePictureShown();
    if (!m_view.HasLayoutDocument())
        return layers;
    const LayoutScene scene = m_view.GetLayoutScene();

    const int margin = CLayoutComposer::Margin(scene);
    // Where the composition's own (0, 0) lies in the drawing. Without the device picture its
    // margin is taken off, so that the display inside it starts at the origin: origin 8 and margin
    // 3 give 5.
    const plat::Point at = inPicture
                               ? m_view.Settings().m_ptDevBitmapOffset
                               : plat::Point{m_ptDisplayOrigin.x - margin, m_ptDisplayOrigin.y - margin};
    if (inPicture)
        layers.devicePicture = &m_devicePicture;
    // Only the exposed part of the picture is made.
    layers.composition = &m_composer.Compose(scene, area.translated(-at.x, -at.y));
    // Compose was asked in the composition's coordinates, so its origin is shifted back by the
    // same amount: for an area starting at 100 and a composition at 5 the request starts at 95,
    // and 5 + 95 is 100 again. The origin is read after Compose, since it belongs to the part just
    // made.
    layers.compositionAt = {at.x + m_composer.Origin().x(), at.y + m_composer.Origin().y()};
    return layers;
}

// Without the coloured pane only what shows the focus changes colour.
void CLayoutMode::RepaintFocusMarks()
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    if (!m_view.HasLayoutDocument() || page == nullptr)
        return;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (page->IsSelected(i))
            m_view.InvalidateViewRect(m_view.ViewRectOf(page->GetObjectAt(i)->GetRect()));
    }
    if (m_region.m_bRegion)
        m_view.InvalidateViewRect(m_view.ViewRectOf(m_region.m_rcRegion));
}

bool CLayoutMode::Enter(bool)
{
    return m_view.Gallery() == nullptr || m_view.Gallery()->QuerySaveEditedSymbol();
}

int CLayoutMode::Zoom() const
{
    return m_view.GetDisplayZoom();
}

void CLayoutMode::Entered()
{
    m_view.LoadGalleryItem();
}

plat::Size CLayoutMode::CellSize() const
{
    return {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
}

void CLayoutMode::RedrawDisplay(const plat::Rect& display)
{
    m_view.InvalidateViewRect(m_view.ViewRectOf(display));
}
