// Symbol mode's commands: undo, the pixel clipboard, zoom and grid, the
// tool choice and saving the symbol's ".bmp".
#include "editview/canvas/gallerylink.h"
#include "editview/symbol/symbolpainter.h"
#include "editview/view/editcommands.h"
#include "editview/view/symbolmode.h"
#include "editview/view/viewedit.h"
#include "model/editorsettings.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/stringtable.h"
#include "platform/writefailure.h"
#include "res/resourceids.h"

#include <QCursor>

#include <cerrno>

#include <algorithm>

namespace {

// Each command enters the mode's command map as a handler paired with an update handler that
// decides whether it is enabled. Pixel work goes to m_symbol, while zoom, grid and tool are kept
// in m_settings. Pasting only arms the paste here. Saving runs through the gallery, and the
// symbol's modified mark is cleared only after that write succeeds.
constexpr int kMaxSymbolZoom = 10;

} // namespace

// The tool range goes into the maps of all three modes, and its handlers capture this, so this
// mode must live as long as those maps can call it.
void CSymbolMode::BuildCommands(const std::array<CEditMode*, 3>& modes)
{
    plat::CommandMap& symbol = Commands();
    const auto loaded = [this] { return m_symbol.IsLoaded(); };
    const auto loadedActive = [this] { return m_symbol.IsLoaded() && m_view.m_bActivePane; };
    symbol.On(
        ID_EDIT_UNDO, [this](int) { OnEditUndoSymbol(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_symbol.CanUndo()); });
    symbol.On(
        ID_EDIT_CUT, [this](int) { OnEditCutSymbol(); },
        [this, loadedActive](plat::CmdUI& ui) { ui.Enable(loadedActive() && m_symbol.HasSelection()); });
    symbol.On(
        ID_EDIT_COPY, [this](int) { OnEditCopySymbol(); },
        [this, loadedActive](plat::CmdUI& ui) { ui.Enable(loadedActive() && m_symbol.HasSelection()); });
    symbol.On(
        ID_EDIT_PASTE, [this](int) { OnEditPasteSymbol(); },
        [this, loadedActive](plat::CmdUI& ui) { ui.Enable(loadedActive() && m_symbol.IsClipFull()); });
    symbol.On(
        ID_SELECT_ALL, [this](int) { OnSelectAllSymbol(); },
        [loadedActive](plat::CmdUI& ui) { ui.Enable(loadedActive()); });
    symbol.On(
        ID_OBJECT_DELETE, [this](int) { OnDeleteSymbol(); },
        [loaded](plat::CmdUI& ui) { ui.Enable(loaded()); });
    symbol.On(
        ID_ZOOM_IN, [this](int) { OnZoomInSymbol(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_settings.m_nSymbolZoom < kMaxSymbolZoom); });
    symbol.On(
        ID_ZOOM_OUT, [this](int) { OnZoomOutSymbol(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_settings.m_nSymbolZoom > 1); });
    symbol.On(
        ID_ZOOM_NORMAL, [this](int) { OnZoomNormalSymbol(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_settings.m_nSymbolZoom != 1); });
    symbol.On(
        ID_GRID, [this](int) { OnToggleGridSymbol(); },
        [this](plat::CmdUI& ui) {
            // Below kMinGridZoom the command is disabled and unchecked, but m_bSymbolGrid keeps
            // its value, so the check returns with a larger zoom.
            const bool shown = m_settings.m_nSymbolZoom >= kMinGridZoom;
            ui.Enable(shown);
            ui.SetCheck(shown && m_settings.m_bSymbolGrid);
        });
    symbol.On(
        ID_SAVE_SYMBOL, [this](int) { OnSaveSymbol(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_symbol.IsModified()); });
    // The tools keep their mark in every mode but are chosen only in symbol mode.
    for (CEditMode* mode : modes) {
        const bool own = mode == this;
        mode->Commands().OnRange(
            ID_SYMBOL_TOOL_FIRST, ID_SYMBOL_TOOL_LAST, [this](int id) { OnSelectToolSymbol(id); },
            [this, own](plat::CmdUI& ui) {
                ui.Enable(own);
                // A tool's number is the distance of its id from ID_SYMBOL_TOOL_FIRST, the same
                // number that OnSelectToolSymbol stores.
                ui.SetRadio(own && ui.id - ID_SYMBOL_TOOL_FIRST == m_settings.m_nSymbolTool);
            });
        // The other modes get the save command without a handler, only to show it disabled; this
        // mode's map already has the working entry.
        if (!own)
            mode->Commands().On(ID_SAVE_SYMBOL, {}, [](plat::CmdUI& ui) { ui.Enable(false); });
    }
}

void CSymbolMode::OnEditUndoSymbol()
{
    if (m_symbol.Undo())
        m_view.viewport()->update();
}

void CSymbolMode::OnEditCutSymbol()
{
    m_symbol.Cut(m_settings.m_nUndoLevels);
    m_view.viewport()->update();
}

void CSymbolMode::OnEditCopySymbol()
{
    m_symbol.Copy();
}

void CSymbolMode::OnEditPasteSymbol()
{
    // This must come before ArmPaste: AbortInteraction also disarms the symbol's paste and would
    // undo the arming.
    m_view.AbortInteraction();
    m_symbol.ArmPaste();
    // The paste cursor shows at once.
    m_view.UpdateCursor(m_view.ViewPoint(m_view.viewport()->mapFromGlobal(QCursor::pos())));
}

void CSymbolMode::OnSelectAllSymbol()
{
    m_symbol.SelectAll();
    m_view.viewport()->update();
}

void CSymbolMode::OnDeleteSymbol()
{
    m_symbol.DeletePixels(m_settings.m_nUndoLevels);
    m_view.viewport()->update();
}

void CSymbolMode::SetSymbolZoom(int zoom)
{
    // At zoom 10 a step in asks for 11 and stays at 10; at zoom 1 a step out asks for 0 and stays
    // at 1. The value is stored before FitScrollSizes asks the mode for its size.
    m_settings.m_nSymbolZoom = std::clamp(zoom, 1, kMaxSymbolZoom);
    m_view.FitScrollSizes();
    m_view.ScrollToPosition({0, 0});
    m_view.viewport()->update();
}

void CSymbolMode::OnZoomInSymbol()
{
    SetSymbolZoom(m_settings.m_nSymbolZoom + 1);
}

void CSymbolMode::OnZoomOutSymbol()
{
    SetSymbolZoom(m_settings.m_nSymbolZoom - 1);
}

void CSymbolMode::OnZoomNormalSymbol()
{
    SetSymbolZoom(1);
}

void CSymbolMode::OnToggleGridSymbol()
{
    m_settings.m_bSymbolGrid = !m_settings.m_bSymbolGrid;
    m_view.viewport()->update();
}

void CSymbolMode::OnSelectToolSymbol(int id)
{
    // The handler is reachable from every mode's map, so a call that arrives while another mode is
    // in force is dropped here.
    if (!IsInForce())
        return;
    m_symbol.DisarmPaste();
    const int tool = id - ID_SYMBOL_TOOL_FIRST;
    // The old tool is compared before it is overwritten below. Leaving the select tool drops the
    // selection; choosing the select tool again keeps it.
    if (m_settings.m_nSymbolTool == SYMBOL_TOOL_SELECT && tool != SYMBOL_TOOL_SELECT &&
        m_symbol.HasSelection()) {
        m_symbol.ClearSelection();
        m_view.viewport()->update();
    }
    m_settings.m_nSymbolTool = tool;
}

void CSymbolMode::OnSaveSymbol()
{
    if (IsInForce() && m_symbol.IsModified())
        SaveSymbolBitmap();
}

// The file is replaced whole or not at all; the gallery shows the new
// picture only once it is on disk.
bool CSymbolMode::SaveSymbolBitmap()
{
    if (!m_symbol.IsLoaded())
        return false;
    const CSymbolEditor::Source& source = m_symbol.GetSource();
    // Without a gallery nothing can be written, and a GivenUp result goes through the same check
    // as a real write.
    const plat::WriteResult written =
        m_view.Gallery() != nullptr
            ? m_view.Gallery()->SaveSymbolPicture(source.index, source.fileName, m_symbol.Picture())
            : plat::WriteResult::GivenUp();
    if (!written) {
        // ESTALE brings no message box, yet the save still counts as failed and returns false.
        if (written.error != ESTALE)
            plat::MessageBoxWriteFailed(written, IDS_SYMBOL_NOT_SAVED, source.text);
        return false;
    }
    // A failed save never gets here, so the symbol stays modified and the save command stays
    // enabled for another try.
    m_symbol.SetModified(false);
    return true;
}
