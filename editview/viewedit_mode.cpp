// The mode switch, and the gallery's selection taken over for symbol and
// state mode.
#include "editview/viewedit.h"

#include "editview/gallerylink.h"
#include "editview/modemenu.h"
#include "model/editorsettings.h"
#include "model/placement.h"
#include "model/quobject.h"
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

void CViewEdit::SetEditMode(int mode)
{
    const bool ready = !m_hooks.isFrameReady || m_hooks.isFrameReady();
    if (ready && mode >= EDIT_MODE_LAYOUT && mode <= EDIT_MODE_STATE) {
        // A failed save keeps the mode and the edits.
        if (mode == EDIT_MODE_LAYOUT && m_pGallery != nullptr && !m_pGallery->QuerySaveEditedSymbol()) {
            viewport()->update();
            return;
        }
        if (mode == EDIT_MODE_STATE && ModeIndex() != EDIT_MODE_STATE && m_states.m_bStateObjectLoaded &&
            m_states.IsStateGalleryStale())
            m_states.LoadStateGallery();
        if (m_pModeMenu != nullptr)
            m_pModeMenu->Show(mode, plat::LoadResString(kModeMenuCaption));
        for (std::size_t i = 0; i < m_modeBars.size(); ++i) {
            if (m_modeBars[i] != nullptr)
                m_modeBars[i]->setVisible(static_cast<int>(i) == mode);
        }
        // Set before the gallery's item is taken over, which may come back here.
        m_nEditMode = mode;
        if (mode == EDIT_MODE_LAYOUT)
            LoadGalleryItem();
    }
    viewport()->update();
}

void CViewEdit::LoadGalleryItem()
{
    const CGalleryLink::Item item =
        m_pGallery != nullptr ? m_pGallery->GetSelectedItem() : CGalleryLink::Item{};
    if (item.index < 0) {
        m_symbol.Unload();
        m_states.Unload();
        if (ModeIndex() != EDIT_MODE_LAYOUT)
            SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }

    // Whatever else is taken over, the four-state object taken over before
    // goes: applying it later would write its file with states the user no
    // longer sees.
    const bool fourState = m_pGallery->IsDynamicGallery() && IsSymbolObject(item.object, false);
    if (!fourState)
        m_states.Unload();
    if (m_pGallery->IsDynamicGallery()) {
        if (fourState &&
            m_states.LoadObject(*item.object, m_settings.m_strSelGallery, item.fileName, item.text)) {
            if (ModeIndex() == EDIT_MODE_STATE) {
                m_states.LoadStateGallery();
                ScrollToPosition({0, 0});
                viewport()->update();
            }
            return;
        }
        if (fourState)
            plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        if (ModeIndex() == EDIT_MODE_STATE)
            SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }

    // Editing a blank stand-in could overwrite the symbol's file.
    if (item.picture == nullptr || !m_symbol.Load(*item.picture, {item.index, item.fileName, item.text})) {
        m_symbol.Unload();
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return;
    }
    if (ModeIndex() == EDIT_MODE_SYMBOL) {
        ScrollToPosition({0, 0});
        UpdateSymbolScrollSizes();
        viewport()->update();
    }
}

void CViewEdit::OnSwitchEditMode()
{
    if (ModeIndex() != EDIT_MODE_LAYOUT) {
        SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }
    // With both loaded the switch ends in state mode.
    if (m_symbol.IsLoaded())
        SetEditMode(EDIT_MODE_SYMBOL);
    if (m_states.m_bStateObjectLoaded)
        SetEditMode(EDIT_MODE_STATE);
}

void CViewEdit::OnUpdateSwitchEditMode(plat::CmdUI& ui) const
{
    const bool ready = !m_hooks.isFrameReady || m_hooks.isFrameReady();
    ui.SetCheck(ready && ModeIndex() != EDIT_MODE_LAYOUT);
    ui.Enable(ready && (m_symbol.IsLoaded() || m_states.m_bStateObjectLoaded));
}

void CViewEdit::OnLButtonDblClk(const MouseInput& input)
{
    if (ModeIndex() != EDIT_MODE_LAYOUT) {
        // On the picture the click belongs to the picture; anywhere else it
        // goes back to layout mode.
        if (IsOnSymbol(input.point))
            return;
        m_bMouseEnabled = false;
        SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }
    if (!HasLayoutDocument())
        return;
    if (IsInsideDisplay(input.point)) {
        OnLButtonDblClkLayout(input);
        return;
    }
    if (m_symbol.IsLoaded()) {
        m_bMouseEnabled = false;
        SetEditMode(EDIT_MODE_SYMBOL);
    }
    if (m_states.m_bStateObjectLoaded) {
        m_bMouseEnabled = false;
        SetEditMode(EDIT_MODE_STATE);
    }
}
