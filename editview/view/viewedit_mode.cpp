// The mode switch, and the gallery's selection taken over for symbol and
// state mode.
#include "editview/view/viewedit.h"

#include "editview/canvas/gallerylink.h"
#include "editview/state/statelibrary.h"
#include "editview/view/layoutmode.h"
#include "editview/view/modemenu.h"
#include "model/editorsettings.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "model/statecaptions.h"
#include "platform/messageservice.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QWidget>

#include <algorithm>
#include <new>

namespace {

// Caption of the mode menu.
constexpr int kModeMenuCaption = 3009;

} // namespace

// The methods below use these pointers without a null check, so this must run before any of them.
void CViewEdit::MakeModes()
{
    m_layoutMode = std::make_unique<CLayoutMode>(*this, m_settings, m_env);
    m_symbolMode = std::make_unique<CSymbolMode>(*this, m_settings, m_env);
    m_stateMode = std::make_unique<CStateMode>(*this, m_settings, m_env);
}

// The order must follow the EDIT_MODE_ numbers, because ModeAt uses the mode as an index: layout
// 0, symbol 1, state 2. The pointers are lent; the view keeps ownership.
std::array<CEditMode*, 3> CViewEdit::Modes() const
{
    return {m_layoutMode.get(), m_symbolMode.get(), m_stateMode.get()};
}

LayoutClipboard& CViewEdit::Clip() const
{
    return m_layoutMode->Clipboard();
}

bool CViewEdit::IsDragMoved() const
{
    return m_layoutMode->IsDragMoved();
}

CLayoutTools& CViewEdit::Tools() const
{
    return m_layoutMode->Tools();
}

const LayoutClipboard& CViewEdit::GetClipboard() const
{
    return Clip();
}

// Expects a mode within range. Anything else makes at() throw std::out_of_range, a negative number
// included, since the cast turns it into a very large index.
CEditMode& CViewEdit::ModeAt(int mode) const
{
    return *Modes().at(static_cast<std::size_t>(mode));
}

// Clamps a stray m_nEditMode so that the result is always a valid index for ModeAt: -1 gives
// layout, 7 gives state.
int CViewEdit::ModeIndex() const
{
    return std::clamp(m_nEditMode, static_cast<int>(EDIT_MODE_LAYOUT), static_cast<int>(EDIT_MODE_STATE));
}

// Does nothing when the mode is already in force, so its Enter step is not run a second time.
void CViewEdit::ShowSymbolMode()
{
    if (!IsModeInForce(*m_symbolMode))
        SetEditMode(EDIT_MODE_SYMBOL);
}

void CViewEdit::ShowStateMode()
{
    if (!IsModeInForce(*m_stateMode))
        SetEditMode(EDIT_MODE_STATE);
}

void CViewEdit::GalleryCellsChanged()
{
    if (Mode().ShowsGalleryCells()) {
        FitScrollSizes();
        viewport()->update();
    }
}

// When the frame is not ready or the number is out of range, the mode stays and the view is only
// repainted. Without an isFrameReady hook the frame counts as ready.
void CViewEdit::SetEditMode(int mode)
{
    const bool ready = !m_hooks.isFrameReady || m_hooks.isFrameReady();
    if (ready && mode >= EDIT_MODE_LAYOUT && mode <= EDIT_MODE_STATE) {
        // Enter is told whether the mode is already in force and may refuse. It runs before the
        // menu, the bars or m_nEditMode change, so a refusal leaves nothing half switched.
        CEditMode& next = ModeAt(mode);
        // A failed save keeps the mode and the edits.
        if (!next.Enter(&next == &Mode())) {
            viewport()->update();
            return;
        }
        if (m_pModeMenu != nullptr)
            m_pModeMenu->Show(mode, plat::LoadResString(kModeMenuCaption));
        // A bar's index is the mode it belongs to, so one bar at most stays visible. Empty slots
        // are allowed.
        for (std::size_t i = 0; i < m_modeBars.size(); ++i) {
            if (m_modeBars[i] != nullptr)
                m_modeBars[i]->setVisible(static_cast<int>(i) == mode);
        }
        // Set before the gallery's item is taken over, which may come back here.
        m_nEditMode = mode;
        next.Entered();
        FitScrollSizes();
    }
    viewport()->update();
}

// Without a valid item both loaded objects go and the view returns to layout mode. Otherwise a
// dynamic gallery feeds state mode and any other gallery feeds symbol mode. The code after the
// first test uses m_pGallery unchecked, so a default Item must keep a negative index.
void CViewEdit::LoadGalleryItem()
{
    const CGalleryLink::Item item =
        m_pGallery != nullptr ? m_pGallery->GetSelectedItem() : CGalleryLink::Item{};
    if (item.index < 0) {
        Symbol().Unload();
        States().Unload();
        if (!IsModeInForce(*m_layoutMode))
            SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }

    // Whatever else is taken over, the four-state object taken over before
    // goes: applying it later would write its file with states the user no
    // longer sees.
    const bool fourState = m_pGallery->IsDynamicGallery() && IsSymbolObject(item.object, false);
    if (!fourState)
        States().Unload();
    if (m_pGallery->IsDynamicGallery()) {
        if (fourState &&
            States().LoadObject(*item.object, m_settings.m_strSelGallery, item.fileName, item.text)) {
            m_stateMode->ShowTakenOver();
            return;
        }
        // Only a four-state object that would not load is reported; any other item of a dynamic
        // gallery is passed over silently.
        if (fourState)
            plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        // State mode is left here because this item gave it nothing to show. Symbol mode stays in
        // force.
        if (IsModeInForce(*m_stateMode))
            SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }

    // Editing a blank stand-in could overwrite the symbol's file.
    if (item.picture == nullptr || !Symbol().Load(*item.picture, {item.index, item.fileName, item.text})) {
        // Unloading keeps the symbol of the previous item from staying open under the new
        // selection.
        Symbol().Unload();
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return;
    }
    m_symbolMode->ShowTakenOver();
}

// Toggles: any other mode goes back to layout, and layout goes to whatever is loaded. With nothing
// loaded it stays in layout.
void CViewEdit::OnSwitchEditMode()
{
    if (!IsModeInForce(*m_layoutMode)) {
        SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }
    // With both loaded the switch ends in state mode.
    if (Symbol().IsLoaded())
        SetEditMode(EDIT_MODE_SYMBOL);
    if (States().m_bStateObjectLoaded)
        SetEditMode(EDIT_MODE_STATE);
}

void CViewEdit::OnUpdateSwitchEditMode(plat::CmdUI& ui) const
{
    const bool ready = !m_hooks.isFrameReady || m_hooks.isFrameReady();
    ui.SetCheck(ready && !IsModeInForce(*m_layoutMode));
    ui.Enable(ready && (Symbol().IsLoaded() || States().m_bStateObjectLoaded));
}

void CViewEdit::OnLButtonDblClk(const MouseInput& input)
{
    Mode().OnLButtonDblClk(input);
}

// On the picture the click belongs to the picture; anywhere else it goes
// back to layout mode.
void CViewEdit::BackToLayout(const MouseInput& input)
{
    if (m_symbolMode->IsOnSymbol(input.point))
        return;
    m_bMouseEnabled = false;
    SetEditMode(EDIT_MODE_LAYOUT);
}

void CViewEdit::SetStateLibrary(std::unique_ptr<CStateLibrary> library)
{
    m_stateMode->SetStateLibrary(std::move(library));
}

void CViewEdit::SetSmallFont(const QFont& font)
{
    m_stateMode->SetSmallFont(font);
}

// The leading :: is needed: without it the name would find this member again and the call would
// recurse without end. The same holds for IsStateAllowed.
std::string CViewEdit::GetStateCaption(int infoKind, int state)
{
    return ::GetStateCaption(infoKind, state);
}

bool CViewEdit::IsStateAllowed(int infoKind, int state)
{
    return ::IsStateAllowed(infoKind, state);
}

bool CViewEdit::LoadStateGallery()
{
    return m_stateMode->LoadStateGallery();
}

plat::Rect CViewEdit::GetStateItemRect(int index) const
{
    return m_stateMode->GetStateItemRect(index);
}

bool CViewEdit::OnApplyStates()
{
    return m_stateMode->OnApplyStates();
}

bool CViewEdit::SaveSymbolBitmap()
{
    return m_symbolMode->SaveSymbolBitmap();
}

void CViewEdit::OnSelectAllSymbol()
{
    m_symbolMode->OnSelectAllSymbol();
}
