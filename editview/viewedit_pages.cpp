// The pages of the display: reset, insertion, deletion, the current page and
// the page commands of the layout mode.
#include "editview/viewedit.h"

#include "app/mainframe.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QScrollBar>

#include <new>

namespace {

} // namespace

// Keeps the display's pages in m_arrPages, which owns them, with m_nCurPage as the index of the
// page shown. Insertion and switching share one sequence: ClearLayoutState drops what belongs to
// the page being left, then the array or the index changes, and ShowPageFromStart scrolls back to
// the start. The page commands go through their OnUpdate queries first, and those rest on
// IsPageCommandOpen. An index out of range gives nullptr here, so callers can test the pointer.
CDisplayPage* CViewEdit::GetPage(int i) const
{
    if (i < 0 || i >= GetPageCount())
        return nullptr;
    return m_arrPages[static_cast<std::size_t>(i)].get();
}

void CViewEdit::DeselectAllObjects()
{
    if (CDisplayPage* page = GetCurrentPage())
        page->DeselectAll();
}

// What belongs to the page being left: selection, region, caches, armed
// placements and the undo stack.
void CViewEdit::ClearLayoutState(bool bDeselectOld)
{
    if (bDeselectOld)
        DeselectAllObjects();
    m_bRegion = false;
    m_rcRegion = {};
    m_nCachedWidth = 0;
    m_nCachedHeight = 0;
    // Without a main frame the previous zoom stays, and ShowPageFromStart scales the display by
    // it.
    if (m_pMainFrame != nullptr)
        m_nCachedZoom = m_pMainFrame->m_nDisplayZoom;
    m_ptLastCell = {-1, -1};
    m_bPasteArmed = false;
    m_bSymbolPasteArmed = false;
    ClearUndo();
}

void CViewEdit::ShowPageFromStart()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (m_pMainFrame != nullptr && m_pMainFrame->IsDevBitmapShown()) {
        SetScrollSizes(m_pMainFrame->m_sizeDevBitmap);
    } else {
        // The origin shifts the display and 8 more pixels are added: 128 dots at zoom 2 with the
        // origin at 8 give 128 * 2 + 8 + 8 = 272.
        SetScrollSizes({m_nDisplayWidth * m_nCachedZoom + m_ptDisplayOrigin.x + 8,
                        m_nDisplayHeight * m_nCachedZoom + m_ptDisplayOrigin.y + 8});
    }
    if (GetEditMode() == EDIT_MODE_LAYOUT)
        viewport()->update();
}

void CViewEdit::DeleteAllPages()
{
    // Works on the current page, so it has to run while the pages still exist.
    DeselectAllObjects();
    m_arrPages.clear();
}

// A label holds the page's number and the total, so a change of the count concerns every page, not
// just those that moved.
void CViewEdit::RenumberPages()
{
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i)
        m_arrPages[static_cast<std::size_t>(i)]->SetLabel(i + 1, count);
}

void CViewEdit::ResetPages()
{
    DeleteAllPages();
    m_bDocOpen = true;
    if (m_pMainFrame != nullptr) {
        // Set before the page goes in, since InsertPage ends by working out the scroll range from
        // this size.
        m_nDisplayWidth = m_pMainFrame->m_nLcdWidth;
        m_nDisplayHeight = m_pMainFrame->m_nLcdHeight;
    }
    InsertPage(0);
}

// A page whose lines could not be built is not inserted: every page must
// have its title and bottom line, which new pages and title edits copy.
void CViewEdit::InsertPage(int i)
{
    // Must run before m_nCurPage changes, or the wrong page would lose its selection.
    ClearLayoutState(true);
    const int count = GetPageCount();
    // With 3 pages, i = 1 puts the new page second, while 3 or -1 adds it at the end.
    const bool append = i < 0 || i >= count;
    const int at = append ? count : i;
    std::unique_ptr<CDisplayPage> page;
    try {
        const CDisplayPage* first = GetPage(0);
        if (first == nullptr || first->GetObjectCount() < 2)
            page = std::make_unique<CDisplayPage>(at + 1, count + 1);
        else
            page = std::make_unique<CDisplayPage>(append ? count + 1 : i, count + 1,
                                                  first->GetObjectAt(0)->GetText(),
                                                  first->GetObjectAt(1)->GetText());
    } catch (const std::bad_alloc&) {
        return;
    }
    if (page->GetObjectCount() < 2)
        return;
    m_arrPages.insert(m_arrPages.begin() + at, std::move(page));
    m_nCurPage = at;
    RenumberPages();
    ShowPageFromStart();
}

void CViewEdit::GoToPage(int i, bool bDeselect)
{
    if (i < 0 || i >= GetPageCount())
        return;
    ClearLayoutState(bDeselect);
    m_nCurPage = i;
    // bDeselect concerns the page being left; the page arrived at starts without a selection
    // either way.
    GetCurrentPage()->DeselectAll();
    ShowPageFromStart();
}

bool CViewEdit::IsPageCommandOpen() const
{
    return m_pMainFrame != nullptr && m_pMainFrame->m_bMultiPage && GetEditMode() == EDIT_MODE_LAYOUT &&
           m_bDocOpen && GetCurrentPage() != nullptr;
}

bool CViewEdit::OnUpdatePrevPage() const
{
    return IsPageCommandOpen() && m_nCurPage > 0;
}

bool CViewEdit::OnUpdateNextPage() const
{
    return IsPageCommandOpen() && m_nCurPage < GetPageCount() - 1;
}

bool CViewEdit::OnUpdateInsertPageBefore() const
{
    return IsPageCommandOpen() && GetPageCount() < kMaxPages;
}

bool CViewEdit::OnUpdateInsertPageAfter() const
{
    return OnUpdateInsertPageBefore();
}

bool CViewEdit::OnUpdateDeletePage() const
{
    // The last page cannot be deleted, so OnDeletePage finds a page to go to afterwards.
    return IsPageCommandOpen() && GetPageCount() > 1;
}

void CViewEdit::OnPrevPage()
{
    if (OnUpdatePrevPage())
        GoToPage(m_nCurPage - 1, true);
}

void CViewEdit::OnNextPage()
{
    if (OnUpdateNextPage())
        GoToPage(m_nCurPage + 1, true);
}

void CViewEdit::OnInsertPageBefore()
{
    if (!OnUpdateInsertPageBefore())
        return;
    InsertPage(m_nCurPage);
    SetDocModified();
}

void CViewEdit::OnInsertPageAfter()
{
    if (!OnUpdateInsertPageAfter())
        return;
    // On the last page this index equals the page count, which InsertPage takes as an append.
    InsertPage(m_nCurPage + 1);
    SetDocModified();
}

void CViewEdit::OnDeletePage()
{
    if (!OnUpdateDeletePage())
        return;
    if (plat::MessageBoxId(IDS_DELETE_PAGE, plat::MsgButtons::YesNo, plat::MsgIcon::Question) !=
        plat::MsgAnswer::Yes)
        return;
    DeselectAllObjects();
    m_bRegion = false;
    m_rcRegion = {};
    const int old = m_nCurPage;
    m_arrPages.erase(m_arrPages.begin() + old);
    RenumberPages();
    // Deleting index 2 of 3 leaves 2 pages, so index 1 is shown; deleting index 0 shows the page
    // that moved up to 0. The flag is false because the deleted page's selection was dropped
    // before the erase.
    GoToPage(old < GetPageCount() ? old : old - 1, false);
    SetDocModified();
}
