// The gallery's place in the frame: the left pane of the splitter, what it
// asks of the edit view and the frame, and the commands it handles.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "editview/view/viewedit.h"
#include "gallery/statelibraryfiles.h"
#include "gallery/symboldialogs.h"
#include "gallery/viewgallery.h"
#include "model/displaypage.h"
#include "platform/codepage.h"

#include <QMenu>
#include <QMenuBar>

// The gallery is made without a parent; OnCreateClient adds it to the splitter, which then owns
// it. m_pGallery only points to it.
QWidget* CMainFrame::CreateGalleryPane()
{
    auto* gallery = new CViewGallery(m_env, m_settings, m_session.m_library);
    gallery->setMinimumWidth(20);
    gallery->SetSmallFont(m_fontSmall);
    m_pGallery = gallery;
    return gallery;
}

// Runs after both panes exist and before ConnectEditView, which hands m_pGalleryLink to the edit
// view and would otherwise pass on a link not yet set.
void CMainFrame::ConnectGallery()
{
    if (m_pGallery == nullptr)
        return;
    m_pGalleryLink = m_pGallery;
    // The command map is looked up at each request instead of being stored, so a cleared
    // m_pGallery yields no map rather than a stale one.
    SetPaneCommands(FramePane::Gallery, [this]() -> const plat::CommandMap* {
        return m_pGallery != nullptr ? &m_pGallery->Commands() : nullptr;
    });

    // The links are gathered here and handed over in one move at the end. Without an edit view,
    // those that need one stay empty.
    CGalleryLinks links;
    if (m_pEditView != nullptr) {
        // The callbacks capture the view object itself through this reference, so they stay valid
        // after the function returns, but only as long as the view lives.
        CViewEdit& view = *m_pEditView;
        links.loadGalleryItem = [&view] { view.LoadGalleryItem(); };
        links.showsPages = [&view] { return view.ShowsPages(); };
        links.showSymbolMode = [&view] { view.ShowSymbolMode(); };
        links.showStateMode = [&view] { view.ShowStateMode(); };
        links.isSymbolModified = [&view] { return view.Symbol().IsModified(); };
        links.saveSymbolBitmap = [&view] { return view.SaveSymbolBitmap(); };
        links.areStatesModified = [&view] { return view.States().CanApply(); };
        links.applyStates = [&view] { return view.OnApplyStates(); };
        links.galleryCellsChanged = [&view] { view.GalleryCellsChanged(); };
        links.getDisplayScreenRect = [&view] { return view.GetDisplayScreenRect(); };
        // Index -1 replaces the selected object, the marked region is emptied, and the repaint
        // removes what was drawn for either.
        links.deselectForStamp = [&view] {
            view.SelectDisplayObject(-1, false);
            view.LayoutMode().Region() = {};
            view.viewport()->update();
        };
        links.clearEditDragArm = [&view] { view.LayoutMode().ClearDragArm(); };
        links.releaseEditViewMark = [&view] { view.ReleaseActivePane(); };
        links.takeDrag = [&view] { view.TakeGalleryDrag(); };
        // A local copy of the pointer, captured by value below, because the callbacks outlast this
        // function.
        CViewGallery* gallery = m_pGallery;
        // The view takes ownership of the state library, which works on the gallery's own library
        // and gets a callback to repaint the gallery.
        view.SetStateLibrary(std::make_unique<CStateLibraryFiles>(
            gallery->Library(), m_settings, [gallery] { gallery->viewport()->update(); }));
        // The context is built anew for each dialog, and the modal exec keeps it and the dialog
        // alive on the stack until the choice is made.
        view.m_hooks.chooseStateFolder = [this, &view, gallery] {
            GalleryDialogContext context = MakeGalleryDialogContext(*gallery, m_settings, m_env);
            context.loadStateGallery = [&view] { view.LoadStateGallery(); };
            CSelectGalleryDlg dialog(GALSEL_STATE_FOLDER, context, this);
            dialog.exec();
        };
    }
    // These last links need only the frame, so they are set with or without an edit view.
    links.showContextMenu = [this](int menuId, QPoint global, const std::map<int, std::string>& relabel) {
        ShowPopup(menuId, global, relabel);
    };
    links.setMenuText = [this](int id, const std::string& text) { SetMainMenuText(id, text); };
    links.setStatusText = [this](const std::string& text) { SetMessageText(text); };
    links.routeCommand = [this](int id) { return m_router.Route(id); };
    m_pGallery->SetLinks(std::move(links));
}

// Renames each entry that carries the command, not just the first found, so a command listed in
// two menus stays consistent.
void CMainFrame::SetMainMenuText(int id, const std::string& text)
{
    const QString shown = plat::CodePage::Current().ToQString(text);
    // A stack of menus still to visit replaces recursion. With top menus A and B, B is taken
    // first; a submenu S found in B is pushed and handled before A.
    std::vector<QMenu*> menus;
    for (QAction* entry : menuBar()->actions())
        if (entry->menu() != nullptr)
            menus.push_back(entry->menu());
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        // An entry that opens a submenu is only descended into; its own text is left alone even if
        // its command would match.
        for (QAction* entry : menu->actions()) {
            if (entry->menu() != nullptr)
                menus.push_back(entry->menu());
            else if (CCommandActions::CommandOf(entry) == id)
                entry->setText(shown);
        }
    }
}
