#pragma once
// Layout mode: the pages of the display, edited with the layout tools. The
// page, its selection and the tools' work stay with the view, which this
// mode hands the input to.
#include "editview/editmode.h"
#include "editview/layoutcomposer.h"

class CViewEdit;

class CLayoutMode final : public CEditMode
{
  public:
    explicit CLayoutMode(CViewEdit& view) : m_view(view) {}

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

  private:
    ev::ViewLayers PrepareLayers(const QRect& area);

    CViewEdit& m_view;
    CLayoutComposer m_composer;
};
