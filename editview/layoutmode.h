#pragma once
// Layout mode: the pages of the display, edited with the layout tools. The
// page, its selection and the tools' work stay with the view, which this
// mode hands the input to.
#include "editview/editmode.h"
#include "editview/layoutclipboard.h"
#include "editview/layoutcomposer.h"
#include "editview/layouthooks.h"

#include <memory>

class CViewEdit;
struct CLayoutTools;

class CLayoutMode final : public CEditMode
{
  public:
    explicit CLayoutMode(CViewEdit& view);
    ~CLayoutMode() override;

    bool OnLButtonDown(const MouseInput& input) override;
    bool OnLButtonUp(const MouseInput& input) override;
    bool OnRButtonDown(const MouseInput& input) override;
    bool OnRButtonUp(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonDblClk(const MouseInput& input) override;
    int ChooseCursor(const plat::Point& point) const override;
    void Paint(const QRect& client, const QRect& area) override;
    void RepaintFocusMarks() override;
    // A symbol edited and not saved is saved first, or the switch stops.
    bool Enter(bool again) override;
    // The gallery's selection is taken over again.
    void Entered() override;

    // The tools see the view through a context only the view can make.
    void SetTools(std::unique_ptr<CLayoutTools> tools);
    CLayoutTools& Tools() { return *m_tools; }
    // While a drag moves the selection, its old place shows empty.
    bool IsDragMoved() const { return m_bDragMoved; }
    void SetDragMoved(bool moved) { m_bDragMoved = moved; }
    // The drags the tools run; tests put their own in.
    LayoutTrackers& Trackers() { return m_trackers; }
    // Kept for the life of the view and pasted any number of times.
    LayoutClipboard& Clipboard() { return m_clip; }
    // The zoom of the last paint, which sizes the scroll range.
    int CachedZoom() const { return m_nCachedZoom; }
    void SetCachedZoom(int zoom) { m_nCachedZoom = zoom; }

  private:
    ev::ViewLayers PrepareLayers(const QRect& area);

    CViewEdit& m_view;
    CLayoutComposer m_composer;
    std::unique_ptr<CLayoutTools> m_tools;
    LayoutClipboard m_clip;
    int m_nCachedZoom = 1;
    bool m_bDragMoved = false;
    LayoutTrackers m_trackers;
};
