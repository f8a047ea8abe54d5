// The view's commands by mode: the command router asks the map of the
// current mode, so a command is handled by that mode's handler, and a
// command that a mode does not offer is named there as disabled, so that
// no other target takes it.
#include "editview/view/editcommands.h"
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"

#include <initializer_list>

namespace {

// Fills the command maps of the three edit modes, pairing command ids with a handler and, for
// many, an update callback that sets the menu state. BuildCommandMaps first gives every mode the
// shared commands, then fills layout mode's map, then lets state and symbol mode add theirs.
// Disable comes last and names the commands that a mode refuses. The callbacks capture the view
// itself, so the maps must not be used after the view is gone.
void Disable(plat::CommandMap& map, std::initializer_list<int> ids)
{
    for (const int id : ids)
        map.On(id, {}, [](plat::CmdUI& ui) {
            // The check is cleared as well, so that a command that is ticked in one mode shows no
            // tick where it is disabled.
            ui.SetCheck(false);
            ui.Enable(false);
        });
}

// The commands dispatched by mode that state mode does not handle here.
constexpr std::initializer_list<int> kModeCommands = {
    ID_EDIT_UNDO,     ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,  ID_SELECT_ALL,
    ID_OBJECT_DELETE, ID_ZOOM_IN,  ID_ZOOM_OUT,  ID_ZOOM_NORMAL, ID_GRID,
};

} // namespace

// All three modes must exist before this runs, because their maps are filled through the mode
// pointers.
void CViewEdit::BuildCommandMaps()
{
    const std::array<CEditMode*, 3> modes = Modes();
    for (CEditMode* mode : modes) {
        plat::CommandMap& map = mode->Commands();
        // Registered without an update callback, so nothing here sets its menu state.
        map.On(ID_CANCEL_PASTE, [this](int) { OnCancelPaste(); });
        BuildPrintCommands(map);
        map.On(
            ID_SWITCH_EDIT_MODE, [this](int) { OnSwitchEditMode(); },
            [this](plat::CmdUI& ui) { OnUpdateSwitchEditMode(ui); });
        map.On(
            ID_SHOW_OBJECTS, [this](int) { OnShowObjects(); },
            [this](plat::CmdUI& ui) { OnUpdateShowObjects(ui); });
    }

    plat::CommandMap& layout = m_layoutMode->Commands();
    // Two forms of update function appear below: those returning bool are wrapped in ui.Enable,
    // while those taking the ui set its state themselves. A new command needs the wrapper only for
    // the first form.
    layout.On(
        ID_EDIT_UNDO, [this](int) { OnEditUndoLayout(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdateEditUndoLayout()); });
    layout.On(
        ID_ZOOM_IN, [this](int) { OnZoomInLayout(); }, [this](plat::CmdUI& ui) { OnUpdateZoomInLayout(ui); });
    layout.On(
        ID_ZOOM_OUT, [this](int) { OnZoomOutLayout(); },
        [this](plat::CmdUI& ui) { OnUpdateZoomOutLayout(ui); });
    layout.On(
        ID_ZOOM_NORMAL, [this](int) { OnZoomNormalLayout(); },
        [this](plat::CmdUI& ui) { OnUpdateZoomNormalLayout(ui); });
    layout.On(
        ID_GRID, [this](int) { OnToggleGridLayout(); },
        [this](plat::CmdUI& ui) { OnUpdateToggleGridLayout(ui); });
    layout.On(
        ID_PAGE_PREV, [this](int) { OnPrevPage(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdatePrevPage()); });
    layout.On(
        ID_PAGE_NEXT, [this](int) { OnNextPage(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdateNextPage()); });
    layout.On(
        ID_PAGE_INSERT_BEFORE, [this](int) { OnInsertPageBefore(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdateInsertPageBefore()); });
    layout.On(
        ID_PAGE_INSERT_AFTER, [this](int) { OnInsertPageAfter(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdateInsertPageAfter()); });
    layout.On(
        ID_PAGE_DELETE, [this](int) { OnDeletePage(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdateDeletePage()); });
    // These second ids for paging call handlers of their own and have no update callback, unlike
    // ID_PAGE_PREV and ID_PAGE_NEXT. A limit on paging by these ids therefore has to be checked in
    // the handler, not here.
    layout.On(ID_PAGE_PREV2, [this](int) { OnPrevPageKey(); });
    layout.On(ID_PAGE_NEXT2, [this](int) { OnNextPageKey(); });
    BuildSelectionCommands(layout);
    layout.On(ID_CONTEXT_MENU, [this](int) { OnContextMenuKey(); });
    layout.On(
        ID_OBJECT_PROPERTIES, [this](int) { OnEditSelected(); },
        [this](plat::CmdUI& ui) { OnUpdateEditSelected(ui); });
    layout.On(
        ID_OBJECT_LINK, [this](int) { OnEditObjectLink(); },
        [this](plat::CmdUI& ui) { OnUpdateEditObjectLink(ui); });

    // The layout tools keep their mark in every mode but are chosen only in layout mode.
    for (CEditMode* mode : modes)
        mode->Commands().OnRange(
            ID_LAYOUT_TOOL_FIRST, ID_LAYOUT_TOOL_LAST, [this](int id) { OnSelectToolLayout(id); },
            [this](plat::CmdUI& ui) { OnUpdateSelectToolLayout(ui); });

    // Both modes receive the whole array and not just their own map, so they can register commands
    // for the other modes too.
    m_stateMode->BuildCommands(modes);
    m_symbolMode->BuildCommands(modes);
    // A command that state mode comes to handle itself has to leave kModeCommands, or it is still
    // registered here as disabled.
    Disable(m_stateMode->Commands(), kModeCommands);
    // The casts give both pointers the common base type, which the braced list needs to deduce a
    // single element type. Layout mode is left out because it handles these two commands itself.
    for (CEditMode* mode :
         {static_cast<CEditMode*>(m_symbolMode.get()), static_cast<CEditMode*>(m_stateMode.get())})
        Disable(mode->Commands(), {ID_OBJECT_PROPERTIES, ID_OBJECT_LINK});
}

// The enabled state comes from layout mode's own copy-and-paste and selection objects, while most
// handlers go through the view. Cut and copy share one condition, CanCopy, so they are enabled and
// disabled together.
void CViewEdit::BuildSelectionCommands(plat::CommandMap& layout)
{
    layout.On(
        ID_EDIT_CUT, [this](int) { OnEditCutLayout(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_layoutMode->CopyPaste().CanCopy()); });
    layout.On(
        ID_EDIT_COPY, [this](int) { OnEditCopyLayout(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_layoutMode->CopyPaste().CanCopy()); });
    layout.On(
        ID_EDIT_PASTE, [this](int) { OnEditPasteLayout(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_layoutMode->CopyPaste().CanPaste()); });
    layout.On(
        ID_SELECT_ALL, [this](int) { OnSelectAllLayout(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_layoutMode->Selection().CanSelectAll()); });
    layout.On(
        ID_OBJECT_DELETE, [this](int) { OnDeleteLayout(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_layoutMode->Selection().CanDelete()); });
    layout.On(
        ID_COMBINE_OBJECTS, [this](int) { OnCombineObjects(); },
        [this](plat::CmdUI& ui) { ui.Enable(OnUpdateCombineObjects()); });
    // The handler turns the id into a direction number by subtraction: ID_MOVE_UP gives 0 and the
    // id after it gives 1. The move ids must therefore stay consecutive, with up first and right
    // last, and in the order that MoveByCell expects.
    layout.OnRange(ID_MOVE_UP, ID_MOVE_RIGHT,
                   [this](int id) { m_layoutMode->Selection().MoveByCell(id - ID_MOVE_UP); });
}
