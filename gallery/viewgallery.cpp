// The gallery view's shell: its library and links, its commands, the
// active-pane mark and the save query for an edited symbol.
#include "gallery/viewgallery.h"

#include "editview/canvas/colourblit.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "platform/stringtable.h"
#include "res/galleryids.h"

#include <QScrollBar>

CViewGallery::CViewGallery(const CDeviceEnvironment& env, CEditorSettings& settings, char language,
                           QWidget* parent)
    : CViewGallery(env, settings, std::make_unique<CSymbolLibrary>(settings, language), parent)
{
}

CViewGallery::CViewGallery(const CDeviceEnvironment& env, CEditorSettings& settings, CSymbolLibrary& library,
                           QWidget* parent)
    : CViewGallery(env, settings, std::unique_ptr<CSymbolLibrary>(), parent, &library)
{
}

// Both other constructors end here, with either own or shown set. m_library is a reference bound
// to one of the two, so m_pOwnLibrary must be declared before it in the class: members are
// initialised in the order of their declaration.
CViewGallery::CViewGallery(const CDeviceEnvironment& env, CEditorSettings& settings,
                           std::unique_ptr<CSymbolLibrary> own, QWidget* parent, CSymbolLibrary* shown)
    : QAbstractScrollArea(parent), m_env(env), m_settings(settings), m_pOwnLibrary(std::move(own)),
      m_library(shown != nullptr ? *shown : *m_pOwnLibrary),
      m_crBackground(ev::ScreenColour(settings.m_crBackgroundColor))
{
    m_library.SetEnvironment(&env);
    // The flag is up while ReloadKeepingSelection works, so the selection changes of a reload do
    // not replace what the edit view holds.
    m_library.m_onSelectionChanged = [this] {
        if (!m_bEditViewKeeps && m_links.loadGalleryItem)
            m_links.loadGalleryItem();
    };
    m_library.m_onStale = [this](const std::string& name) { OnStaleSymbol(name); };
    m_library.m_askStaleSave = [this](const std::string& name, const SymbolOnDisk& now) {
        return AskAboutStaleSave(name, now);
    };
    BuildCommandMap();
    setFocusPolicy(Qt::StrongFocus);
    // Every move counts: the status pane and the end of a drag whose button went up elsewhere.
    viewport()->setMouseTracking(true);
    UpdateScrollSizes();
}

// The callbacks capture this, and a library passed in by reference can outlive the view, so they
// are cleared here lest it call into a destroyed view.
CViewGallery::~CViewGallery()
{
    EndDrag();
    // The edit view must not keep a symbol of a gallery that is gone.
    m_library.m_onSelectionChanged = nullptr;
    m_library.m_onStale = nullptr;
    m_library.m_askStaleSave = nullptr;
}

void CViewGallery::SetSmallFont(const QFont& font)
{
    m_fontSmall = font;
    viewport()->update();
}

bool CViewGallery::LoadGallery()
{
    if (m_links.setMenuText)
        m_links.setMenuText(ID_GAL_NEW_SYMBOL,
                            plat::LoadResString(m_settings.IsBmlGallerySelected() ? IDS_GAL_NEW_TEMPLATE
                                                                                  : IDS_GAL_NEW_SYMBOL));
    m_shown.clear();
    // Any load does the work of a queued one, so ReloadIfStale finds the flag down and returns
    // instead of reading the gallery twice.
    m_bReloadQueued = false;
    const bool loaded = m_library.LoadGallery();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    UpdateScrollSizes();
    viewport()->update();
    return loaded;
}

bool CViewGallery::LoadFontBitmaps(const std::string& galleryPath)
{
    return m_library.LoadFontBitmaps(galleryPath, m_env.m_abNationalChars, m_env.m_geometry.charWidth,
                                     m_env.m_geometry.charHeight);
}

void CViewGallery::LoadFontBitmapsOnUse(const std::string& galleryPath)
{
    m_library.LoadFontBitmapsOnUse(galleryPath, m_env.m_abNationalChars, m_env.m_geometry.charWidth,
                                   m_env.m_geometry.charHeight);
}

void CViewGallery::SetFontBitmaps(std::vector<std::unique_ptr<plat::MonoBitmap>> glyphs)
{
    m_library.SetFontBitmaps(std::move(glyphs));
}

void CViewGallery::SettingsChanged()
{
    m_shown.clear();
    UpdateScrollSizes();
    viewport()->update();
}

void CViewGallery::OnSelectGallery(int id)
{
    // The command ids run on from ID_GAL_SELECT_FIRST in the order of m_arrGalleries, so the id
    // two above it picks the entry at index 2.
    const int i = id - ID_GAL_SELECT_FIRST;
    if (i < 0 || i >= m_library.GetGalleryCount())
        return;
    const std::string& path = m_library.m_arrGalleries[static_cast<std::size_t>(i)].strPath;
    // The gallery already shown is ruled out first, so choosing it again asks nothing. A failed
    // save leaves the selection and the gallery as they are.
    if (path == m_settings.m_strSelGallery || !QuerySaveEditedSymbol())
        return;
    m_settings.m_strSelGallery = path;
    LoadGallery();
}

void CViewGallery::OnUpdateSelectGallery(plat::CmdUI& ui) const
{
    const int i = ui.id - ID_GAL_SELECT_FIRST;
    ui.Enable(i >= 0 && i < m_library.GetGalleryCount());
    // The range test comes first through ui.enabled, so an id past the last gallery does not index
    // the list.
    ui.SetRadio(ui.enabled &&
                m_library.m_arrGalleries[static_cast<std::size_t>(i)].strPath == m_settings.m_strSelGallery);
}

CGalleryLink::Item CViewGallery::GetSelectedItem() const
{
    return GetItem(m_library.m_nSel);
}

CGalleryLink::Item CViewGallery::GetItem(int i) const
{
    // An index without an item, such as the -1 that stands for no selection, gives a default Item.
    const CGalleryItem* item = m_library.GetItem(i);
    if (item == nullptr)
        return {};
    Item selected;
    selected.index = i;
    // The object and the picture stay owned by the library's item, so these pointers hold only
    // until that item drops them, as a reload may make it do.
    selected.object = item->pObject.get();
    // A template's picture is only its face in the gallery; the edit view takes the object.
    selected.picture = item->pObject ? nullptr : item->pBitmap.get();
    selected.fileName = item->strName;
    selected.text = item->strText;
    return selected;
}

// The edit view names its symbol by the index it had when it was taken; a
// sort or a new symbol may have moved it since, so its file name finds it.
plat::WriteResult CViewGallery::SaveSymbolPicture(int index, const std::string& fileName,
                                                  const plat::MonoBitmap& picture)
{
    const CGalleryItem* item = m_library.GetItem(index);
    // The index counts only while the file name at it still matches. If the symbol was taken at 3
    // and a new one now stands before it, the name at 3 differs and the search finds it at 4.
    const int found = item != nullptr && item->strName == fileName ? index : m_library.FindItem(fileName);
    item = m_library.GetItem(found);
    // Tested before anything is written: a dynamic gallery, a symbol no longer found and a
    // template, which has an object instead of a picture to save, are all given up.
    if (m_library.IsDynamicShown() || item == nullptr || item->pObject)
        return plat::WriteResult::GivenUp();
    const plat::WriteResult written = m_library.SaveSymbolPicture(found, picture);
    if (written)
        viewport()->update();
    return written;
}

void CViewGallery::OnStaleSymbol(const std::string& name)
{
    plat::MessageBoxFormat(IDS_GAL_CHANGED_ON_DISK, name);
    QueueReload(false);
}

StaleChoice CViewGallery::AskAboutStaleSave(const std::string& name, const SymbolOnDisk& now)
{
    const StaleQuestion question = QuestionFor(now.now);
    std::vector<plat::FormatArg> args{name};
    // The arguments must match the places in the question's string, so the name now on disk is
    // added only for a question that mentions it.
    if (question.namesNow)
        args.emplace_back(now.name);
    const StaleChoice choice = ChoiceOf(
        now.now, plat::ShowFormatted(question.stringId,
                                     plat::MsgStyle{question.buttons, plat::MsgIcon::Warning}, args));
    // Going on with the edit leaves the gallery as it was read. After any other answer it is read
    // again with the selection kept, so that the edit view does not lose its symbol.
    if (choice != StaleChoice::GoOnEditing)
        QueueReload(true);
    return choice;
}

// Several requests before the event loop runs end in one reload. If the first asks to keep the
// selection and the second does not, it is dropped, and a third that would keep it cannot bring it
// back.
void CViewGallery::QueueReload(bool keepSelection)
{
    // A read that drops the selection wins over one that keeps it.
    m_bReloadKeepsSelection = m_bReloadQueued ? m_bReloadKeepsSelection && keepSelection : keepSelection;
    if (m_bReloadQueued)
        return;
    m_bReloadQueued = true;
    // The requests come from callbacks inside the library's own methods, so the reload waits for
    // the event loop and does not replace the items under them. With this as the context object,
    // Qt drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { ReloadIfStale(); }, Qt::QueuedConnection);
}

void CViewGallery::ReloadIfStale()
{
    if (!m_bReloadQueued)
        return;
    if (m_bReloadKeepsSelection) {
        ReloadKeepingSelection();
        return;
    }
    // The selection's index may name another symbol in the gallery as it is now.
    m_library.SetSel(-1);
    LoadGallery();
}

void CViewGallery::ReloadKeepingSelection()
{
    const CGalleryItem* selected = m_library.GetSelectedItem();
    // The file name is copied because loading may free the item that selected points to, and
    // because the symbol's index may differ afterwards.
    const std::string kept = selected != nullptr ? selected->strName : std::string();
    m_bEditViewKeeps = true;
    LoadGallery();
    const int found = kept.empty() ? -1 : m_library.FindItem(kept);
    m_library.SetSel(found);
    m_bEditViewKeeps = false;
    // The symbol is gone from the gallery. The selection is cleared once more now that the flag is
    // down, so that the callback can reach the edit view.
    if (found < 0)
        m_library.SetSel(-1);
}

// Returns false only when the user said yes and the save or the applying of states failed; callers
// must then stay where they are. Answering no returns true and leaves the changes unsaved.
bool CViewGallery::QuerySaveEditedSymbol()
{
    const CGalleryItem* item = m_library.GetSelectedItem();
    if (item == nullptr)
        return true;
    // A save may add a symbol, so only the name is kept.
    auto ask = [name = item->strText] {
        return plat::MessageBoxFormat(IDS_GAL_SAVE_SYMBOL,
                                      plat::MsgStyle{plat::MsgButtons::YesNo, plat::MsgIcon::Question},
                                      name) == plat::MsgAnswer::Yes;
    };
    // The user sees what is asked about: the edit view shows it first.
    if (m_links.isSymbolModified && m_links.isSymbolModified()) {
        if (m_links.showSymbolMode)
            m_links.showSymbolMode();
        if (ask() && m_links.saveSymbolBitmap && !m_links.saveSymbolBitmap())
            return false;
    }
    // States are asked about separately from the picture, so one call may put two questions. A
    // failed picture save returns before this one.
    if (m_links.areStatesModified && m_links.areStatesModified()) {
        if (m_links.showStateMode)
            m_links.showStateMode();
        if (ask() && m_links.applyStates && !m_links.applyStates())
            return false;
    }
    return true;
}

void CViewGallery::focusInEvent(QFocusEvent* event)
{
    if (m_links.releaseEditViewMark)
        m_links.releaseEditViewMark();
    // The flag limits the repaint to a real change of pane; focus that comes back to an active
    // view redraws nothing here.
    if (!m_bActivePane) {
        m_bActivePane = true;
        if (m_settings.m_bShowActivePane) {
            m_crBackground = ev::ScreenColour(m_settings.m_crActiveColor);
            viewport()->update();
        } else {
            // Without the background colour to mark the pane, only the selected item is drawn
            // anew.
            RepaintItem(m_library.m_nSel);
        }
    }
    QAbstractScrollArea::focusInEvent(event);
}

// Undoes what focusInEvent did, by the same choice between the whole background and the selected
// item. Calling it on an inactive view does nothing.
void CViewGallery::ReleaseActivePaneMark()
{
    if (!m_bActivePane)
        return;
    m_bActivePane = false;
    if (m_settings.m_bShowActivePane) {
        m_crBackground = ev::ScreenColour(m_settings.m_crBackgroundColor);
        viewport()->update();
    } else {
        RepaintItem(m_library.m_nSel);
    }
}
