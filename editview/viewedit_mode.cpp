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
        if (mode == EDIT_MODE_LAYOUT && m_pGallery != nullptr)
            m_pGallery->QuerySaveEditedSymbol();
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
    for (auto& bitmap : m_pStateBitmaps)
        bitmap.reset();
    const CGalleryLink::Item item =
        m_pGallery != nullptr ? m_pGallery->GetSelectedItem() : CGalleryLink::Item{};
    if (item.index < 0) {
        m_symbol.Unload();
        m_bStateObjectLoaded = false;
        m_strStateGalleryOwner.clear();
        if (ModeIndex() != EDIT_MODE_LAYOUT)
            SetEditMode(EDIT_MODE_LAYOUT);
        return;
    }

    if (m_pGallery->IsDynamicGallery()) {
        const bool fourState = IsSymbolObject(item.object, false);
        const std::string key = m_settings.m_strSelGallery + "\\" + item.fileName;
        if (fourState && LoadStateObject(*item.object, key, item.text)) {
            if (ModeIndex() == EDIT_MODE_STATE) {
                ScrollToPosition({0, 0});
                viewport()->update();
            }
            return;
        }
        // Any other template, or one whose pictures could not be copied:
        // the object taken over before must not stay, or saving it would
        // write the new selection's file with the old object's states.
        UnloadStateObject();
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

bool CViewEdit::LoadStateObject(const CQuObject& object, const std::string& key, const std::string& text)
{
    std::array<std::unique_ptr<plat::MonoBitmap>, 4> copies;
    try {
        for (unsigned i = 0; i < copies.size(); ++i) {
            if (const plat::MonoBitmap* state = object.GetStateBitmap(i))
                copies[i] = std::make_unique<plat::MonoBitmap>(*state);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_bStateObjectLoaded = true;
    m_strStateObjectPath = key;
    m_bStatesModified = false;
    m_strStateObjectText = text;
    m_nStateObjectWidth = object.GetRect().Width();
    m_nStateObjectHeight = object.GetRect().Height();
    m_nCurState = object.GetState();
    m_pStateBitmaps = std::move(copies);
    return true;
}

void CViewEdit::UnloadStateObject()
{
    m_bStateObjectLoaded = false;
    m_bStatesModified = false;
    m_strStateObjectPath.clear();
    m_strStateObjectText.clear();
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
    if (m_bStateObjectLoaded)
        SetEditMode(EDIT_MODE_STATE);
}

void CViewEdit::OnUpdateSwitchEditMode(plat::CmdUI& ui) const
{
    const bool ready = !m_hooks.isFrameReady || m_hooks.isFrameReady();
    ui.SetCheck(ready && ModeIndex() != EDIT_MODE_LAYOUT);
    ui.Enable(ready && (m_symbol.IsLoaded() || m_bStateObjectLoaded));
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
    if (m_bStateObjectLoaded) {
        m_bMouseEnabled = false;
        SetEditMode(EDIT_MODE_STATE);
    }
}
