#pragma once
// The pages of the display being edited, the current page and the layout
// undo stack: snapshots of the current page taken before each change. The
// document owns the list; the edit view shows it and forwards its commands.
#include "model/modelcontext.h"
#include "platform/displaygeometry.h"

#include <memory>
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

    // A snapshot of the current page, keeping at most levels of them (0 to
    // 50). Edits of the page take theirs through a CPageTransaction.
    void PushUndo(int levels);
    void ClearUndo();
    // Puts the last snapshot back; a title that differs from the other
    // pages' goes to every page, as the title edit that it undoes did.
    void OnEditUndoLayout();
    bool OnUpdateEditUndoLayout() const;

    // Page commands; each update handler tells whether its command is enabled.
    void OnPrevPage();
    void OnNextPage();
    void OnInsertPageBefore();
    void OnInsertPageAfter();
    void OnDeletePage();
    bool OnUpdatePrevPage() const;
    bool OnUpdateNextPage() const;
    bool OnUpdateInsertPageBefore() const;
    bool OnUpdateInsertPageAfter() const;
    bool OnUpdateDeletePage() const;

    // The current page's title line, rectangle, picture and text, on every
    // other page: all pages share one title.
    void CopyTitleToAllPages();

    // Marks the display changed; the document asks before it is abandoned.
    void SetDocModified() { m_bDocModified = true; }

    std::vector<std::unique_ptr<CDisplayPage>> m_arrPages;
    int m_nCurPage = 0;
    std::vector<std::unique_ptr<CDisplayPage>> m_arrUndo;
    // The display the document was made for; each page made gets it.
    plat::DisplayGeometry m_geometry;
    bool m_bDocOpen = false;
    bool m_bDocModified = false;

  private:
    friend class CPageTransaction;
    // A snapshot taken when an edit began, once the edit changed the page.
    void PushUndo(std::unique_ptr<CDisplayPage> snapshot, int levels);

    CModelContext m_context;

    bool IsOpen() const { return m_bDocOpen && GetCurrentPage() != nullptr; }
    // Whether every page's title lies and reads as the current page's.
    bool HasSharedTitle() const;
    void DeselectCurrentPage();
    // What belongs to the page being left: its selection and the undo stack.
    void LeavePage(bool bDeselectOld);
};
