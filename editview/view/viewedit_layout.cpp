// Layout mode's drawing: the current page composed at the zoom inside its
// frame or the device picture, and the commands that change what it shows.
#include "editview/view/viewedit.h"

#include "editview/canvas/colourblit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editableband.h"
#include "model/editorsettings.h"
#include "model/quobject.h"

#include <algorithm>

// Gathers what layout mode needs for drawing and converts between display pixels and view pixels.
// The zoom is read through GetDisplayZoom, never straight from the settings, so the conversions
// and commands agree on it. The zoom commands store a new value and then run AfterZoomChange,
// while the grid and object switches change a setting and ask for a repaint.
int CViewEdit::GetDisplayZoom() const
{
    // A stored 0 is read as 1, which also keeps the divisions in IsInsideDisplay valid.
    return std::clamp(m_settings.m_nDisplayZoom, 1, kMaxDisplayZoom);
}

bool CViewEdit::HasLayoutDocument() const
{
    return m_pages.IsDocOpen() && GetCurrentPage() != nullptr && m_pages.GetGeometry().width > 0 &&
           m_pages.GetGeometry().height > 0;
}

// The page may be null here, and the region is filled in only while one is selected.
LayoutScene CViewEdit::GetLayoutScene() const
{
    LayoutScene scene;
    scene.page = GetCurrentPage();
    scene.display = {m_pages.GetGeometry().width, m_pages.GetGeometry().height};
    scene.cell = {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
    scene.zoom = GetDisplayZoom();
    scene.inDevicePicture = IsDevicePictureShown();
    scene.grid = m_settings.m_bDisplayGrid;
    scene.showObjects = m_settings.m_bShowObj;
    scene.activePane = m_bActivePane;
    scene.dragMoved = IsDragMoved();
    if (Region().m_bRegion)
        scene.region = Region().m_rcRegion;
    scene.displayColor = m_settings.m_crDisplayColor;
    scene.backgroundColor = m_settings.m_crBackgroundColor;
    return scene;
}

plat::Rect CViewEdit::GetEditableBand() const
{
    return EditableBand({m_pages.GetGeometry().width, m_pages.GetGeometry().height},
                        {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight},
                        m_env.m_geometry.titleHeight);
}

// At zoom 3 with the origin at (10, 20), a left edge of 2 becomes 16 and a top edge of 4 becomes
// 32. The scroll position is not taken off.
plat::Rect CViewEdit::ViewRectOf(const plat::Rect& display) const
{
    const int zoom = GetDisplayZoom();
    return {display.left * zoom + DisplayOrigin().x, display.top * zoom + DisplayOrigin().y,
            display.right * zoom + DisplayOrigin().x, display.bottom * zoom + DisplayOrigin().y};
}

bool CViewEdit::IsInsideDisplay(const plat::Point& client) const
{
    const plat::Point scroll = GetScrollPosition();
    const plat::Point at{client.x + scroll.x - DisplayOrigin().x, client.y + scroll.y - DisplayOrigin().y};
    const int zoom = GetDisplayZoom();
    // The sign is tested before dividing, since -1 / 3 is 0 and would pass as inside. At zoom 3
    // and width 128, 383 is still inside and 384 is not.
    return at.x >= 0 && at.y >= 0 && at.x / zoom < m_pages.GetGeometry().width &&
           at.y / zoom < m_pages.GetGeometry().height;
}

void CViewEdit::AfterZoomChange()
{
    // The display is placed at the new zoom before the scroll sizes are fitted to it.
    m_layoutMode->PlaceDisplay();
    // The bars come or go here, before the one paint of the new zoom.
    FitScrollSizes();
    ScrollToPosition({0, 0});
    viewport()->update();
}

void CViewEdit::OnZoomInLayout()
{
    // Steps from the clamped zoom, so an out-of-range setting is corrected too.
    m_settings.m_nDisplayZoom = std::min(GetDisplayZoom() + 1, kMaxDisplayZoom);
    AfterZoomChange();
}

void CViewEdit::OnZoomOutLayout()
{
    m_settings.m_nDisplayZoom = std::max(GetDisplayZoom() - 1, 1);
    AfterZoomChange();
}

void CViewEdit::OnZoomNormalLayout()
{
    m_settings.m_nDisplayZoom = 1;
    AfterZoomChange();
}

void CViewEdit::OnToggleGridLayout()
{
    m_settings.m_bDisplayGrid = !m_settings.m_bDisplayGrid;
    viewport()->update();
}

void CViewEdit::OnShowObjects()
{
    m_settings.m_bShowObj = !m_settings.m_bShowObj;
    // The setting changes in any case; a repaint is needed only where the marks can be seen.
    if (Mode().ShowsPages() && GetDisplayZoom() > 1)
        viewport()->update();
}

void CViewEdit::OnUpdateZoomInLayout(plat::CmdUI& ui) const
{
    ui.Enable(GetDisplayZoom() < kMaxDisplayZoom);
}

void CViewEdit::OnUpdateZoomOutLayout(plat::CmdUI& ui) const
{
    ui.Enable(GetDisplayZoom() > 1);
}

void CViewEdit::OnUpdateZoomNormalLayout(plat::CmdUI& ui) const
{
    ui.Enable(GetDisplayZoom() != 1);
}

// Grid and object marks show only above zoom 1.
void CViewEdit::OnUpdateToggleGridLayout(plat::CmdUI& ui) const
{
    ui.SetCheck(m_settings.m_bDisplayGrid && GetDisplayZoom() > 1);
    ui.Enable(GetDisplayZoom() > 1);
}

void CViewEdit::OnUpdateShowObjects(plat::CmdUI& ui) const
{
    // At zoom 1 the tick is hidden although the setting is kept, so it returns on zooming in.
    ui.SetCheck(m_settings.m_bShowObj && GetDisplayZoom() > 1);
    ui.Enable(GetDisplayZoom() > 1);
}
