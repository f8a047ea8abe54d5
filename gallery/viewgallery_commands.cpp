// The gallery's commands: the gallery shown, the cell size and the order,
// and the changes of its symbols, each with the state of its menu entry.
#include "editview/dialogs/objectdlg.h"
#include "gallery/symboldialogs.h"
#include "gallery/viewgallery.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "platform/writefailure.h"
#include "res/gallerydialogids.h"
#include "res/galleryids.h"
#include "res/resourceids.h"

namespace {

// Runs the gallery's commands and sets the state of their menu entries. BuildCommandMap ties
// command ids to the handlers. New, rename, copy, properties and the special-gallery toggle first
// let QuerySaveEditedSymbol settle pending edits, and stop when it gives false. The library then
// makes the change at its selected index, and the view follows by dropping its kept pictures,
// resizing the scroll range or repainting, as the change needs. A failed write is shown in a
// message box; rename, copy, delete and properties leave a stale refusal to ReloadIfStale instead.
bool IsStateKind(unsigned kind)
{
    return kind == OBJ_KIND_SYMBOL || kind == OBJ_KIND_SYMBOL2;
}

} // namespace

// Fills the map that Commands() hands to the frame. The handlers capture this view and read the
// settings when a command runs, not when the map is built, so the map needs no rebuilding after a
// settings change.
void CViewGallery::BuildCommandMap()
{
    plat::CommandMap& map = m_commands;
    // The new-symbol entries stay enabled even in a full gallery; OnGalNewSymbol checks the limit
    // itself and tells the user about it.
    const auto always = [](plat::CmdUI& ui) { ui.Enable(); };
    map.On(ID_CONTEXT_MENU, [this](int) { OnContextMenuKey(); });
    map.OnRange(
        ID_GAL_SELECT_FIRST, ID_GAL_SELECT_LAST, [this](int id) { OnSelectGallery(id); },
        [this](plat::CmdUI& ui) { OnUpdateSelectGallery(ui); });
    map.OnRange(
        ID_GAL_NEW_SYMBOL, ID_GAL_NEW_SYMBOL2, [this](int) { OnGalNewSymbol(); }, always);
    map.On(ID_GAL_CHOOSE, [this](int) { OnChooseGallery(); });
    map.On(
        ID_GAL_SPECIAL, [this](int) { OnToggleSpecialGallery(); },
        [this](plat::CmdUI& ui) { OnUpdateToggleSpecialGallery(ui); });
    map.On(
        ID_GAL_MAGNIFY, [this](int) { OnGalMagnify(); },
        [this](plat::CmdUI& ui) { ui.SetCheck(m_settings.m_bGalMagnify); });
    // Each of the four sort commands changes one half of the order and passes the other half on as
    // the settings hold it. The last argument tells OnGalSort which half is the new one: true for
    // name or size, false for the direction.
    map.On(
        ID_GAL_SORT_NAME, [this](int) { OnGalSort(true, m_settings.m_bGalAscending, true); },
        [this](plat::CmdUI& ui) { ui.SetRadio(m_settings.m_bGalByName); });
    map.On(
        ID_GAL_SORT_SIZE, [this](int) { OnGalSort(false, m_settings.m_bGalAscending, true); },
        [this](plat::CmdUI& ui) { ui.SetRadio(!m_settings.m_bGalByName); });
    map.On(
        ID_GAL_SORT_ASC, [this](int) { OnGalSort(m_settings.m_bGalByName, true, false); },
        [this](plat::CmdUI& ui) { ui.SetRadio(m_settings.m_bGalAscending); });
    map.On(
        ID_GAL_SORT_DESC, [this](int) { OnGalSort(m_settings.m_bGalByName, false, false); },
        [this](plat::CmdUI& ui) { ui.SetRadio(!m_settings.m_bGalAscending); });
    map.On(
        ID_GAL_RENAME_SYMBOL, [this](int) { OnGalRenameSymbol(); },
        [this](plat::CmdUI& ui) { OnUpdateRenameSymbol(ui); });
    // Copy shares the update handler of rename, since both need a selected symbol and the active
    // pane.
    map.On(
        ID_GAL_COPY_SYMBOL, [this](int) { OnGalCopySymbol(); },
        [this](plat::CmdUI& ui) { OnUpdateRenameSymbol(ui); });
    map.On(
        ID_OBJECT_DELETE, [this](int) { OnDelete(); },
        [this](plat::CmdUI& ui) { ui.Enable(m_library.GetSelectedItem() != nullptr); });
    map.On(
        ID_OBJECT_PROPERTIES, [this](int) { OnSymbolProperties(); },
        [this](plat::CmdUI& ui) { OnUpdateSymbolProperties(ui); });
    map.On(
        ID_GAL_EDIT_SYMBOL, [this](int) { OnGalEditSymbol(); },
        [this](plat::CmdUI& ui) { OnUpdateGalEditSymbol(ui); });
}

// A template has no page: its dialog leaves every page as it is. The level
// still hides what the user of that level may not choose.
ObjectDialogContext CViewGallery::TemplateDialogContext() const
{
    ObjectDialogContext context;
    context.operatingLevel = m_env.m_nOperatingLevel;
    context.displayWidth = m_env.m_geometry.width;
    context.cell = {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
    return context;
}

// The function m_runDialog, when set, takes the place of exec, and what it returns counts as the
// dialog's result. It must therefore return QDialog::Accepted for a command to go on.
int CViewGallery::RunDialog(QDialog& dlg)
{
    return m_runDialog ? m_runDialog(dlg) : dlg.exec();
}

void CViewGallery::OnChooseGallery()
{
    CSelectGalleryDlg dlg(GALSEL_VIEW, MakeGalleryDialogContext(*this, m_settings, m_env), this);
    RunDialog(dlg);
}

// The toggle keeps its own way back: the gallery loaded last is the special
// gallery itself while it is shown.
void CViewGallery::OnToggleSpecialGallery()
{
    // With gallery A shown and S as the special one, the first toggle keeps A as the way back and
    // loads S; the second finds S shown and loads A again.
    const std::string& special = m_settings.m_strSpecialGallery;
    const bool shown = m_settings.m_strSelGallery == special;
    const std::string target = shown ? m_strToggleReturn : special;
    // The target is empty when there is no special gallery to go to or no way back yet; the
    // command then does nothing.
    if (target.empty() || target == m_settings.m_strSelGallery)
        return;
    // The question comes before a setting is changed, so that a refusal leaves both the gallery
    // and the way back as they were.
    if (!QuerySaveEditedSymbol())
        return;
    // The way back is kept only on the way in. Taken on the way out as well, it would become the
    // special gallery itself, and the next toggle back would lead nowhere.
    if (!shown)
        m_strToggleReturn = m_settings.m_strSelGallery;
    m_settings.m_strSelGallery = target;
    LoadGallery();
}

void CViewGallery::OnUpdateToggleSpecialGallery(plat::CmdUI& ui) const
{
    const bool shown = m_settings.m_strSelGallery == m_settings.m_strSpecialGallery;
    ui.SetCheck(shown);
    // The entry is enabled by the same test of the target that OnToggleSpecialGallery makes: the
    // way back while the special gallery is shown, the special gallery's name otherwise.
    ui.Enable(shown ? !m_strToggleReturn.empty() : !m_settings.m_strSpecialGallery.empty());
}

void CViewGallery::OnGalMagnify()
{
    m_settings.m_bGalMagnify = !m_settings.m_bGalMagnify;
    // The setting must be changed first, because the geometry is computed from the settings. The
    // link then tells the frame's side that the cells have another size.
    SettingsChanged();
    if (m_links.galleryCellsChanged)
        m_links.galleryCellsChanged();
}

void CViewGallery::OnGalSort(bool byName, bool ascending, bool setsByName)
{
    // Only the half being set is compared. Choosing the order already in force returns here, which
    // also spares the selections remembered for the galleries.
    if (setsByName ? byName == m_settings.m_bGalByName : ascending == m_settings.m_bGalAscending)
        return;
    m_settings.m_bGalByName = byName;
    m_settings.m_bGalAscending = ascending;
    m_library.SortItems();
    // A remembered selection is an index in the old order and would point at another symbol after
    // the sort, so each gallery forgets its own.
    for (CGalleryEntry& gallery : m_library.m_arrGalleries)
        gallery.nSel = -1;
    viewport()->update();
}

void CViewGallery::OnGalNewSymbol()
{
    // The limit is checked first, so that nobody answers the save question or fills in a dialog
    // for a symbol that cannot be added.
    if (m_library.GetItemCount() >= CSymbolLibrary::kMaxItems) {
        plat::MessageBoxFormat(IDS_GAL_TOO_MANY_SYMBOLS, CSymbolLibrary::kMaxItems);
        return;
    }
    if (!QuerySaveEditedSymbol())
        return;
    const GalleryDialogContext context = MakeGalleryDialogContext(*this, m_settings, m_env);
    // The gallery shown decides the kind of symbol: a dynamic gallery takes object templates,
    // another one takes bitmaps. An accepted dialog with an empty name counts as cancelled.
    if (m_library.IsDynamicShown()) {
        CNewDynamicSymbolDlg dlg(context, this);
        if (RunDialog(dlg) == QDialog::Accepted && !dlg.GetName().empty())
            CreateDynamicSymbol(dlg);
        return;
    }
    CNewSymbolDlg dlg(context, this);
    if (RunDialog(dlg) == QDialog::Accepted && !dlg.GetName().empty())
        CreateBitmapSymbol(dlg);
}

void CViewGallery::CreateBitmapSymbol(const CNewSymbolDlg& dlg)
{
    const std::string name = dlg.GetName();
    const plat::Size size = dlg.GetSymbolSize();
    const SymbolChange change = m_library.AddBitmapSymbol(name, size.cx, size.cy);
    // On failure the view is left untouched. A missing picture has its own message; other failures
    // are told as not saved.
    if (change != SymbolChange::Done) {
        plat::MessageBoxWriteFailed(
            m_library.GetLastWrite(),
            change == SymbolChange::NoPicture ? IDS_GAL_NO_PICTURE : IDS_GAL_NOT_SAVED, name);
        return;
    }
    // The kept pictures are found by the address of their bitmap, so entries for bitmaps that are
    // gone would stay behind without this.
    m_shown.clear();
    UpdateScrollSizes();
    viewport()->update();
    // From the layout, the user is taken on to the symbol mode to draw the new symbol; in another
    // mode the mode stays.
    if (LayoutInForce() && m_links.showSymbolMode)
        m_links.showSymbolMode();
}

// Builds an object of the chosen kind, lets its property dialog fill it, and has the library add
// it as a template. The object belongs to this method and ends with it. A kind that is neither a
// state kind nor a data kind leaves accepted false, so nothing is added.
void CViewGallery::CreateDynamicSymbol(const CNewDynamicSymbolDlg& dlg)
{
    const std::string name = dlg.GetName();
    const int kind = dlg.GetKind();
    const plat::Size size = dlg.GetSymbolSize();
    // Only a four-state object has a size of its own; the others follow their text.
    const plat::Rect rect =
        IsStateKind(static_cast<unsigned>(kind)) ? plat::Rect{0, 0, size.cx, size.cy} : plat::Rect{};
    std::unique_ptr<CQuObject> object;
    try {
        object = std::make_unique<CQuObject>(static_cast<std::uint16_t>(kind), rect);
    } catch (const std::bad_alloc&) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return;
    }
    const ObjectDialogContext objectContext = TemplateDialogContext();
    bool accepted = false;
    if (IsStateKind(static_cast<unsigned>(kind))) {
        // It takes its defaults and is never seen.
        CAnimatedSymbolDlg properties(*object, objectContext, true, this);
        // The dialog is accepted without being run, and its result is read back, so that a refusal
        // by the dialog still stops the command.
        properties.accept();
        accepted = properties.result() == QDialog::Accepted;
    } else if (IsDataObjectKind(static_cast<unsigned>(kind))) {
        // No dialog for the kind has the same effect as a cancelled one.
        if (std::unique_ptr<QDialog> properties = CreateObjectDialog(*object, objectContext, 0, this))
            accepted = RunDialog(*properties) == QDialog::Accepted;
    }
    if (!accepted)
        return;
    const SymbolChange change = m_library.AddTemplate(name, *object);
    if (change != SymbolChange::Done) {
        plat::MessageBoxWriteFailed(
            m_library.GetLastWrite(),
            change == SymbolChange::NoPicture ? IDS_GAL_NO_PICTURE : IDS_GAL_NOT_SAVED, name);
        return;
    }
    if (IsStateKind(static_cast<unsigned>(kind)) && m_links.showStateMode)
        m_links.showStateMode();
    m_shown.clear();
    UpdateScrollSizes();
    viewport()->update();
}

// Gives nothing when no symbol is selected, when the save question is refused or when the dialog
// is cancelled. Callers may use m_nSel right after it, since the selection is read again once the
// save is over.
std::optional<CViewGallery::SymbolNaming> CViewGallery::AskSymbolName(int mode, int captionId)
{
    const CGalleryItem* item = m_library.GetSelectedItem();
    if (item == nullptr)
        return std::nullopt;
    // The edit view takes the symbol again under its new name and place.
    if (!QuerySaveEditedSymbol())
        return std::nullopt;
    // Saved as a new symbol, the edits are that one, now selected.
    item = m_library.GetSelectedItem();
    if (item == nullptr)
        return std::nullopt;
    // The name is copied because the callers still need it for their messages after the library
    // has changed the item.
    const std::string oldName = item->strText;
    CSymbolNameDlg dlg(mode, plat::LoadResString(captionId), oldName,
                       MakeGalleryDialogContext(*this, m_settings, m_env), this);
    if (RunDialog(dlg) != QDialog::Accepted)
        return std::nullopt;
    return SymbolNaming{oldName, dlg.GetNewName(), dlg.GetTargetGallery()};
}

void CViewGallery::OnGalRenameSymbol()
{
    const std::optional<SymbolNaming> naming = AskSymbolName(SYMNAME_RENAME, IDS_RENAME_SYMBOL);
    if (!naming)
        return;
    if (!m_library.RenameSymbol(m_library.m_nSel, naming->newName)) {
        // A write failure is told with both names. A stale refusal gets no such box; the gallery
        // is read again instead.
        if (!m_library.WasStale())
            plat::MessageBoxWriteFailed(m_library.GetLastWrite(), IDS_GAL_NOT_RENAMED, naming->oldName,
                                        naming->newName);
        ReloadIfStale();
        return;
    }
    // The index stays the same, but selecting it again is what makes the edit view take the symbol
    // under its new name. The number of cells is unchanged, so the scroll range needs no update.
    m_library.SetSel(m_library.m_nSel);
    viewport()->update();
}

void CViewGallery::OnGalCopySymbol()
{
    const std::optional<SymbolNaming> naming = AskSymbolName(SYMNAME_COPY, IDS_COPY_SYMBOL);
    if (!naming)
        return;
    const std::string& oldName = naming->oldName;
    const std::string& newName = naming->newName;
    const std::string& target = naming->targetGallery;
    // Only the gallery the copy goes to must have room; another one's free numbers tell.
    if ((target.empty() || target == m_library.GetLoadedGallery()) &&
        m_library.GetItemCount() >= CSymbolLibrary::kMaxItems) {
        // An empty target means the loaded gallery, as does its own name. With a full gallery
        // loaded, a copy to another gallery still goes ahead.
        plat::MessageBoxFormat(IDS_GAL_TOO_MANY_SYMBOLS, CSymbolLibrary::kMaxItems);
        return;
    }
    const SymbolChange change = m_library.CopySymbol(m_library.m_nSel, newName, target);
    if (change == SymbolChange::NoPicture)
        plat::MessageBoxFormat(IDS_GAL_NO_PICTURE, newName);
    else if (change == SymbolChange::NotWritten && !m_library.WasStale())
        plat::MessageBoxWriteFailed(m_library.GetLastWrite(), IDS_GAL_NOT_COPIED, oldName, newName);
    // The read comes before the scroll range is set, so that the range follows the number of
    // symbols after it. The refresh below runs after failures too.
    ReloadIfStale();
    m_shown.clear();
    UpdateScrollSizes();
    viewport()->update();
}

void CViewGallery::OnDelete()
{
    const CGalleryItem* item = m_library.GetSelectedItem();
    if (item == nullptr)
        return;
    // The name is copied, as the message about a failed deletion comes after the library has
    // worked on the item.
    const std::string name = item->strText;
    if (plat::MessageBoxFormat(IDS_GAL_DELETE_SYMBOL,
                               plat::MsgStyle{plat::MsgButtons::YesNo, plat::MsgIcon::Question},
                               name) != plat::MsgAnswer::Yes)
        return;
    if (!m_library.DeleteSymbol(m_library.m_nSel)) {
        if (!m_library.WasStale())
            plat::MessageBoxWriteFailed(m_library.GetLastWrite(), IDS_GAL_NOT_DELETED, name);
        ReloadIfStale();
        return;
    }
    m_shown.clear();
    UpdateScrollSizes();
    viewport()->update();
}

void CViewGallery::OnSymbolProperties()
{
    // A refused save reads the gallery again, which would drop states the
    // user has not saved: they are saved, or kept, first.
    if (!QuerySaveEditedSymbol())
        return;
    // The selection is read only after the save question, which can change it. An item without an
    // object is a bitmap symbol and has no properties.
    const CGalleryItem* item = m_library.GetSelectedItem();
    if (item == nullptr || !item->pObject)
        return;
    // The dialog works on the library's own object, not on a copy. That is why the backup below is
    // made before the dialog runs and is handed to SaveTemplate.
    CQuObject& object = *item->pObject;
    const ObjectDialogContext objectContext = TemplateDialogContext();
    std::unique_ptr<QDialog> properties = CreateObjectDialog(object, objectContext, 0, this);
    if (!properties)
        return;
    // What the file holds, for the object to take back when the file stays as it is.
    CQuObject backup(object);
    if (RunDialog(*properties) != QDialog::Accepted)
        return;
    // The message uses the item's name, so it must come before ReloadIfStale, whose read can
    // replace the items.
    if (!m_library.SaveTemplate(m_library.m_nSel, backup) && !m_library.WasStale())
        plat::MessageBoxWriteFailed(m_library.GetLastWrite(), IDS_GAL_NOT_SAVED, item->strText);
    ReloadIfStale();
}

// A bitmap symbol opens in the symbol editor, a template with states in the state editor, and
// other templates in neither. The command and its menu entry both ask here, so they agree.
CViewGallery::Editor CViewGallery::EditorForSelection() const
{
    const CGalleryItem* item = m_library.GetSelectedItem();
    if (item == nullptr)
        return Editor::None;
    if (!item->pObject)
        return Editor::Symbol;
    return IsSymbolObject(item->pObject.get(), false) ? Editor::States : Editor::None;
}

bool CViewGallery::LayoutInForce() const
{
    return !m_links.showsPages || m_links.showsPages();
}

void CViewGallery::OnGalEditSymbol()
{
    const Editor editor = EditorForSelection();
    // Unlike LayoutInForce, this needs the link to be set: without an edit view to ask there is
    // nothing to open the symbol in.
    if (editor == Editor::None || !m_links.showsPages || !m_links.showsPages())
        return;
    const std::function<void()>& show =
        editor == Editor::Symbol ? m_links.showSymbolMode : m_links.showStateMode;
    if (show)
        show();
}

void CViewGallery::OnUpdateRenameSymbol(plat::CmdUI& ui) const
{
    // Serves rename and copy. Once the edit view has taken the active-pane mark away, both are
    // disabled even though a symbol is still selected.
    ui.Enable(m_library.GetSelectedItem() != nullptr && m_bActivePane);
}

void CViewGallery::OnUpdateSymbolProperties(plat::CmdUI& ui) const
{
    const CGalleryItem* item = m_library.GetSelectedItem();
    ui.Enable(item != nullptr && item->pObject != nullptr);
}

// Only the layout hands a symbol over for editing; in the other modes the
// selection is the one being edited already.
void CViewGallery::OnUpdateGalEditSymbol(plat::CmdUI& ui) const
{
    ui.Enable(EditorForSelection() != Editor::None && m_links.showsPages && m_links.showsPages());
}
