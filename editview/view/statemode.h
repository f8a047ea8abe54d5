#pragma once
// State mode: the four state pictures of a four-state object taken over,
// assigned from a static gallery dragged onto them, and written back.
#include "editview/state/stateeditor.h"
#include "editview/view/editmode.h"

#include <QFont>

#include <array>
#include <memory>
#include <string>

class CViewEdit;
class CStateLibrary;
struct CEditorSettings;
class CDeviceEnvironment;

class CStateMode final : public CEditMode
{
  public:
    CStateMode(CViewEdit& view, CEditorSettings& settings, const CDeviceEnvironment& env);
    ~CStateMode() override;

    CStateEditor& States() { return m_states; }
    const CStateEditor& States() const { return m_states; }
    // Where the mode reads its pictures and writes the template.
    void SetStateLibrary(std::unique_ptr<CStateLibrary> library);
    // The frame's small font, for the mode's texts.
    void SetSmallFont(const QFont& font);

    bool OnLButtonDown(const MouseInput& input) override;
    bool OnLButtonUp(const MouseInput& input) override;
    bool OnRButtonDown(const MouseInput&) override { return false; }
    bool OnRButtonUp(const MouseInput&) override { return false; }
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonDblClk(const MouseInput& input) override;
    int ChooseCursor(const plat::Point&) const override { return kCursorArrow; }
    void Paint(const QRect& client, const QRect& area) override;
    void RepaintFocusMarks() override;
    bool Enter(bool again) override;
    void Entered() override {}
    bool ShowsGalleryCells() const override { return true; }
    // The state pictures are a symbol's: the pane shows the symbol zoom.
    int Zoom() const override;
    plat::Size ScrollSize(int width) const override;

    bool LoadStateGallery();
    // The object just taken over shows from its start while this mode is in force.
    void ShowTakenOver();
    // Client points and rectangles, as the view shows them scrolled.
    int HitTestStates(int x, int y) const;
    plat::Rect GetStateItemRect(int index) const;

    // The state commands go into every mode's map: they keep their marks
    // there but act only in state mode.
    void BuildCommands(const std::array<CEditMode*, 3>& modes);
    void OnSelStateFolder(int id);
    void OnUpdateSelStateFolder(plat::CmdUI& ui) const;
    void OnChooseStateFolder();
    // False when the template file could not be written.
    bool OnApplyStates();
    void OnUpdateApplyStates(plat::CmdUI& ui) const;

  private:
    bool IsInForce() const;
    StateTileGrid StateGrid() const;
    StateTileGrid StateGridAt(int width) const;
    void ApplyStateMouse(const StateMouseResult& result);
    void MoveStateDragImage(const plat::Point& client);
    plat::Rect StateDragImageRect() const;

    CViewEdit& m_view;
    CEditorSettings& m_settings;
    const CDeviceEnvironment& m_env;
    std::unique_ptr<CStateLibrary> m_pStateLibrary;
    CStateEditor m_states;
    QFont m_fontSmall;
    // The cursor's document point while a state picture is dragged.
    plat::Point m_ptStateDrag;
};
