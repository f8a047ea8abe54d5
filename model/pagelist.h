#pragma once
// The pages of the display being edited, the current page and the layout
// undo stack: snapshots of the current page taken before each change. The
// document owns the list; the edit view shows it and forwards its commands.
#include "model/modelcontext.h"
#include "model/question.h"
#include "platform/displaygeometry.h"
#include "platform/savepoint.h"

#include <memory>
#include <optional>
#include <vector>

class CDisplayPage;

class CPageList
{
  public:
    // A display never has more pages than this.
    static constexpr int kMaxPages = 99;
    // Deepest undo stack the configuration may ask for.
    static constexpr int kMaxUndoLevels = 50;

    CPageList();
    ~CPageList();
    CPageList(const CPageList&) = delete;
    CPageList& operator=(const CPageList&) = delete;

    // GetPage and GetCurrentPage give null for an index outside the list.
    CDisplayPage* GetPage(int i) const;
    CDisplayPage* GetCurrentPage() const { return GetPage(m_nCurPage); }
    int GetPageCount() const { return static_cast<int>(m_arrPages.size()); }

    // The run the pages belong to; each page made from now on gets it.
    void SetContext(const CModelContext& context) { m_context = context; }
    const CModelContext& GetContext() const { return m_context; }
    // A new page n of total for the list's display, with the default line
    // texts; the display loader fills it in.
    std::unique_ptr<CDisplayPage> NewPage(int n, int total) const;

    // A new document of one page for a display of this geometry.
    void ResetPages(const plat::DisplayGeometry& geometry);
    // A new page at i (appended when i is outside the list) becomes current.
    // A page whose lines could not be built is not inserted.
    void InsertPage(int i);
    // Appends a page as it is; the loader builds its pages itself.
    CDisplayPage* AppendPage(std::unique_ptr<CDisplayPage> page);
    void GoToPage(int i, bool bDeselect);
    void DeleteAllPages();
    void RenumberPages();
    // Exchanges everything with other: pages, current page, undo and document state.
    void Swap(CPageList& other) noexcept;

    // Edits of the page take their undo steps through a CPageTransaction.
    void ClearUndo();
    int GetUndoCount() const { return static_cast<int>(m_arrUndo.size()); }
    // Step i, the oldest first; null outside the stack.
    const CDisplayPage* GetUndoPage(int i) const;
    // Puts the last snapshot back; a title that differs from the other
    // pages' goes to every page, as the title edit that it undoes did.
    void OnEditUndoLayout();
    bool OnUpdateEditUndoLayout() const;

    // Whether each page command is enabled; the view runs the commands.
    bool OnUpdatePrevPage() const;
    bool OnUpdateNextPage() const;
    bool OnUpdateInsertPageBefore() const;
    bool OnUpdateInsertPageAfter() const;
    bool OnUpdateDeletePage() const;
    // What to ask before the current page goes; none when it cannot go.
    std::optional<CQuestion> DeletePageQuestion();
    // Deletes the current page; the document is modified when the page went.
    void OnDeletePage();

    // The current page's title line, rectangle, picture and text, on every
    // other page: all pages share one title.
    void CopyTitleToAllPages();

    int GetCurrentPageIndex() const { return m_nCurPage; }
    // The display the document was made for; each page made gets it.
    const plat::DisplayGeometry& GetGeometry() const { return m_geometry; }
    bool IsDocOpen() const { return m_bDocOpen; }

    // The document differs from what was last saved: undoing back to that
    // makes it unmodified again. The document asks before it is abandoned.
    bool IsDocModified() const { return m_saved.IsModified(); }
    // The display as it is now is saved (on the device or in a page file),
    // or is to be dropped.
    void MarkSaved() { m_saved.MarkSaved(); }
    // A change the undo cannot take back; edits go through a CPageTransaction.
    void SetDocModified() { m_saved.ChangedForGood(); }

  private:
    friend class CPageTransaction;
    // The page before a change, and the document's version it belongs to.
    struct UndoStep
    {
        std::unique_ptr<CDisplayPage> page;
        plat::SavePoint::Version version;
    };

    // A snapshot taken when an edit began, once the edit changed the page.
    void PushUndo(std::unique_ptr<CDisplayPage> snapshot, int levels);
    // The undo steps taken since earlier go, and the document is modified
    // as it was then.
    void RollBackUndo(const plat::SavePoint& earlier);

    std::vector<std::unique_ptr<CDisplayPage>> m_arrPages;
    int m_nCurPage = 0;
    std::vector<UndoStep> m_arrUndo;
    plat::DisplayGeometry m_geometry;
    bool m_bDocOpen = false;
    plat::SavePoint m_saved;

    CModelContext m_context;

    bool IsOpen() const { return m_bDocOpen && GetCurrentPage() != nullptr; }
    // Whether every page's title lies and reads as the current page's.
    bool HasSharedTitle() const;
    void DeselectCurrentPage();
    // What belongs to the page being left: its selection and the undo stack.
    void LeavePage(bool bDeselectOld);
};
