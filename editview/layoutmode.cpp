/*
 * Passes layout mode's input, painting and cursor choice on to the view, which holds the page and
 * the selection. What the mode decides itself is where a double click off the display leads, what
 * to repaint when the focus changes, and whether the mode may be entered.
 */
#include "editview/layoutmode.h"

#include "editview/gallerylink.h"
#include "editview/viewedit.h"
#include "model/displaypage.h"
#include "model/quobject.h"

bool CLayoutMode::OnLButtonDown(const MouseInput& input)
{
    // The result is true whatever the view makes of the press; the other button handlers do the
    // same.
    m_view.OnLButtonDownLayout(input);
    return true;
}

bool CLayoutMode::OnLButtonUp(const MouseInput& input)
{
    m_view.OnLButtonUpLayout(input);
    return true;
}

bool CLayoutMode::OnRButtonDown(const MouseInput& input)
{
    m_view.OnRButtonDownLayout(input);
    return true;
}

bool CLayoutMode::OnRButtonUp(const MouseInput& input)
{
    m_view.OnRButtonUpLayout(input);
    return true;
}

void CLayoutMode::OnMouseMove(const MouseInput& input)
{
    m_view.OnMouseMoveLayout(input);
}

// Off the display a double click goes to the mode of what the gallery gave;
// with both loaded it ends in state mode.
void CLayoutMode::OnLButtonDblClk(const MouseInput& input)
{
    if (!m_view.HasLayoutDocument())
        return;
    if (m_view.IsInsideDisplay(input.point)) {
        m_view.OnLButtonDblClkLayout(input);
        return;
    }
    if (m_view.Symbol().IsLoaded()) {
        m_view.m_bMouseEnabled = false;
        m_view.SetEditMode(EDIT_MODE_SYMBOL);
    }
    // Tested after the symbol and not as an alternative to it, so with both loaded the mode is set
    // twice and the later call wins.
    if (m_view.States().m_bStateObjectLoaded) {
        m_view.m_bMouseEnabled = false;
        m_view.SetEditMode(EDIT_MODE_STATE);
    }
}

int CLayoutMode::ChooseCursor(const plat::Point& point) const
{
    return m_view.ChooseCursorLayout(point);
}

void CLayoutMode::Paint(const QRect& client, const QRect& area)
{
    m_view.PaintLayers(client, area, m_view.PrepareLayout(area));
}

// Without the coloured pane only what shows the focus changes colour.
void CLayoutMode::RepaintFocusMarks()
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    if (!m_view.HasLayoutDocument() || page == nullptr)
        return;
    // The whole object is repainted and not just its ring, because the composer also picks a
    // selected object's ink by the active pane.
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (page->IsSelected(i))
            m_view.InvalidateViewRect(m_view.ViewRectOf(page->GetObjectAt(i)->GetRect()));
    }
    if (m_view.m_bRegion)
        m_view.InvalidateViewRect(m_view.ViewRectOf(m_view.m_rcRegion));
}

bool CLayoutMode::Enter(bool)
{
    // Without a gallery there is nothing to ask, and entry is allowed. Otherwise its answer
    // decides.
    return m_view.Gallery() == nullptr || m_view.Gallery()->QuerySaveEditedSymbol();
}

void CLayoutMode::Entered()
{
    m_view.LoadGalleryItem();
}
