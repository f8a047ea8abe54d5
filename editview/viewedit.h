#pragma once
// The edit view: it shows the pages of the document and forwards the page
// and undo commands to the document's page list; what belongs to the view
// alone (mode, region, caches, armed placements) lives here.
#include "model/pagelist.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QAbstractScrollArea>

#include <memory>
#include <string>

class CDeviceEnvironment;
class CDisplayPage;
class CDoc;
struct CEditorSettings;

enum EditMode {
    EDIT_MODE_LAYOUT = 0,
    EDIT_MODE_SYMBOL = 1,
    EDIT_MODE_STATE = 2,
};

// What the user is doing in the view right now; the command router ends it
// before any command runs.
enum class Interaction {
    None,
    PasteArmed,
    SymbolPasteArmed,
    Band,
    Drag,
    Stroke,
};

class CViewEdit : public QAbstractScrollArea
{
    Q_OBJECT

  public:
    static constexpr int kMaxPages = CPageList::kMaxPages;

    CViewEdit(CDoc& doc, const CDeviceEnvironment& env, const CEditorSettings& settings,
              QWidget* parent = nullptr);
    ~CViewEdit() override;
    CViewEdit(const CViewEdit&) = delete;
    CViewEdit& operator=(const CViewEdit&) = delete;

    int GetEditMode() const { return m_nEditMode; }
    CDoc& GetDocument() const { return m_doc; }
    CPageList& GetPages() const { return m_pages; }

    // A device text in the device's own glyphs: text.size() cells by two
    // cell rows; null when no bitmap can be made.
    std::unique_ptr<plat::MonoBitmap> RenderText(std::string text) const;

    // The page list of the document.
    void ResetPages();
    // Shows the document's pages from the start after they were replaced.
    void ShowNewDocument();
    void InsertPage(int i);
    void GoToPage(int i, bool bDeselect);
    CDisplayPage* GetCurrentPage() const { return m_pages.GetCurrentPage(); }
    CDisplayPage* GetPage(int i) const { return m_pages.GetPage(i); }
    int GetPageCount() const { return m_pages.GetPageCount(); }
    void DeleteAllPages() { m_pages.DeleteAllPages(); }
    void RenumberPages() { m_pages.RenumberPages(); }

    // Layout undo: snapshots of the current page taken before each change.
    void PushUndo();
    void ClearUndo() { m_pages.ClearUndo(); }
    void OnEditUndoLayout();
    bool OnUpdateEditUndoLayout() const { return m_pages.OnUpdateEditUndoLayout(); }

    // Page commands; each update handler tells whether its command is enabled.
    void OnPrevPage();
    void OnNextPage();
    void OnInsertPageBefore();
    void OnInsertPageAfter();
    void OnDeletePage();
    void OnPrevPageKey() { OnPrevPage(); }
    void OnNextPageKey() { OnNextPage(); }
    bool OnUpdatePrevPage() const { return IsPageCommandOpen() && m_pages.OnUpdatePrevPage(); }
    bool OnUpdateNextPage() const { return IsPageCommandOpen() && m_pages.OnUpdateNextPage(); }
    bool OnUpdateInsertPageBefore() const
    {
        return IsPageCommandOpen() && m_pages.OnUpdateInsertPageBefore();
    }
    bool OnUpdateInsertPageAfter() const { return IsPageCommandOpen() && m_pages.OnUpdateInsertPageAfter(); }
    bool OnUpdateDeletePage() const { return IsPageCommandOpen() && m_pages.OnUpdateDeletePage(); }

    void SetDocModified() { m_pages.SetDocModified(); }

    // Ends whatever the user was doing (an armed paste, a drag) before a
    // command runs; the view is then at rest.
    void AbortInteraction();
    Interaction GetInteraction() const { return m_interaction; }

    int m_nEditMode = EDIT_MODE_LAYOUT;
    Interaction m_interaction = Interaction::None;
    bool m_bRegion = false;
    plat::Rect m_rcRegion;
    plat::Point m_ptDisplayOrigin{8, 8};
    int m_nCachedWidth = -1;
    int m_nCachedHeight = -1;
    int m_nCachedZoom = 1;
    plat::Point m_ptLastCell{-1, -1};
    plat::Size m_sizeScroll;
    // The device picture's size while it is shown around the display.
    plat::Size m_sizeDevBitmap;

  private:
    bool IsPageCommandOpen() const;
    // What belongs to the view of the page being left: region, caches,
    // armed placements.
    void ClearLayoutState();
    void ShowPageFromStart();
    void SetScrollSizes(plat::Size size);

    CDoc& m_doc;
    CPageList& m_pages;
    const CDeviceEnvironment& m_env;
    const CEditorSettings& m_settings;
};
