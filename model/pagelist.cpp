/*
 * Keeps the pages of the edited display in an owning vector with a current index, beside a stack
 * of snapshots of the current page. Inserting, deleting and going to a page pass through
 * LeavePage, which empties that stack, so undo stays within one page. Object 0 of a page is the
 * title all pages share and object 1 its own bottom line; a new page copies the texts of both from
 * the first page. Each snapshot carries the save point's version, so undoing also restores whether
 * the document counts as modified.
 */
#include "model/pagelist.h"

#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "res/resourceids.h"

#include <algorithm>
#include <new>
#include <utility>

CPageList::CPageList() = default;

CPageList::~CPageList()
{
    ClearUndo();
    DeleteAllPages();
}

CDisplayPage* CPageList::GetPage(int i) const
{
    if (i < 0 || i >= GetPageCount())
        return nullptr;
    return m_arrPages[static_cast<std::size_t>(i)].get();
}

void CPageList::DeselectCurrentPage()
{
    if (CDisplayPage* page = GetCurrentPage())
        page->DeselectAll();
}

void CPageList::LeavePage(bool bDeselectOld)
{
    if (bDeselectOld)
        DeselectCurrentPage();
    // A snapshot does not know its page and goes back at m_nCurPage, so steps kept past a page
    // change would overwrite a different page.
    ClearUndo();
}

void CPageList::DeleteAllPages()
{
    DeselectCurrentPage();
    m_arrPages.clear();
}

// m_context is not exchanged: pages made later in either list still get that list's own.
void CPageList::Swap(CPageList& other) noexcept
{
    std::swap(m_arrPages, other.m_arrPages);
    std::swap(m_nCurPage, other.m_nCurPage);
    std::swap(m_arrUndo, other.m_arrUndo);
    std::swap(m_geometry, other.m_geometry);
    std::swap(m_bDocOpen, other.m_bDocOpen);
    std::swap(m_saved, other.m_saved);
}

void CPageList::RenumberPages()
{
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i)
        m_arrPages[static_cast<std::size_t>(i)]->SetLabel(i + 1, count);
}

void CPageList::ResetPages(const plat::DisplayGeometry& geometry)
{
    DeleteAllPages();
    m_bDocOpen = true;
    // Set before InsertPage, which builds the page for m_geometry and also drops the previous
    // document's undo steps.
    m_geometry = geometry;
    InsertPage(0);
}

// Every page must have its title and bottom line, which new pages and title
// edits copy; a page that could not get them stays out.
void CPageList::InsertPage(int i)
{
    LeavePage(true);
    const int count = GetPageCount();
    const bool append = i < 0 || i >= count;
    const int at = append ? count : i;
    std::unique_ptr<CDisplayPage> page;
    try {
        const CDisplayPage* first = GetPage(0);
        // Without a first page that has both lines to copy, the new one gets the default texts.
        if (first == nullptr || first->GetObjectCount() < 2)
            page = NewPage(at + 1, count + 1);
        else
            page = std::make_unique<CDisplayPage>(m_context, m_geometry, append ? count + 1 : i, count + 1,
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
}

std::unique_ptr<CDisplayPage> CPageList::NewPage(int n, int total) const
{
    return std::make_unique<CDisplayPage>(m_context, m_geometry, n, total);
}

CDisplayPage* CPageList::AppendPage(std::unique_ptr<CDisplayPage> page)
{
    m_arrPages.push_back(std::move(page));
    return m_arrPages.back().get();
}

void CPageList::GoToPage(int i, bool bDeselect)
{
    if (i < 0 || i >= GetPageCount())
        return;
    LeavePage(bDeselect);
    m_nCurPage = i;
    // The target page starts without a selection whatever bDeselect says; that flag concerns only
    // the page being left.
    GetCurrentPage()->DeselectAll();
}

void CPageList::ClearUndo()
{
    m_arrUndo.clear();
}

const CDisplayPage* CPageList::GetUndoPage(int i) const
{
    if (i < 0 || i >= GetUndoCount())
        return nullptr;
    return m_arrUndo[static_cast<std::size_t>(i)].page.get();
}

void CPageList::PushUndo(std::unique_ptr<CDisplayPage> snapshot, int levels)
{
    if (!m_bDocOpen || snapshot == nullptr)
        return;
    levels = std::clamp(levels, 0, kMaxUndoLevels);
    m_arrUndo.push_back({std::move(snapshot), m_saved.Current()});
    // The oldest steps go first. At 0 levels the step just pushed is removed at once, so nothing
    // can be undone.
    while (static_cast<int>(m_arrUndo.size()) > levels)
        m_arrUndo.erase(m_arrUndo.begin());
}

// Steps taken since earlier belong to versions made after it.
void CPageList::RollBackUndo(const plat::SavePoint& earlier)
{
    // Looks only from the back and stops at the first older version: with earlier at 5, steps at 6
    // and 5 go and one at 3 stays.
    while (!m_arrUndo.empty() && m_arrUndo.back().version >= earlier.Current())
        m_arrUndo.pop_back();
    m_saved.RollBack(earlier);
}

bool CPageList::OnUpdateEditUndoLayout() const
{
    return m_bDocOpen && !m_arrUndo.empty();
}

// The snapshot goes back in the page's place. There is no redo.
void CPageList::OnEditUndoLayout()
{
    if (!OnUpdateEditUndoLayout() || GetCurrentPage() == nullptr)
        return;
    // The replaced page is destroyed below, so its selection is dropped while it still exists.
    DeselectCurrentPage();
    UndoStep step = std::move(m_arrUndo.back());
    m_arrUndo.pop_back();
    step.page->DeselectAll();
    m_arrPages[static_cast<std::size_t>(m_nCurPage)] = std::move(step.page);
    if (!HasSharedTitle())
        CopyTitleToAllPages();
    m_saved.Restore(step.version);
}

// The caller must have checked that there is a current page. Pictures are not compared, and a page
// without a title line counts as matching.
bool CPageList::HasSharedTitle() const
{
    const CQuObject* title = GetCurrentPage()->GetObjectAt(0);
    for (int i = 0; i < GetPageCount(); ++i) {
        const CQuObject* line = GetPage(i)->GetObjectAt(0);
        if (title != nullptr && line != nullptr &&
            (line->GetText() != title->GetText() || !(line->GetRect() == title->GetRect())))
            return false;
    }
    return true;
}

// The bottom lines stay each page's own.
void CPageList::CopyTitleToAllPages()
{
    const CDisplayPage* current = GetCurrentPage();
    const CQuObject* title = current != nullptr ? current->GetObjectAt(0) : nullptr;
    if (title == nullptr)
        return;
    const plat::Rect rect = title->GetRect();
    const plat::MonoBitmap* bitmap = title->GetCurrentBitmap();
    for (int i = 0; i < GetPageCount(); ++i) {
        CQuObject* line = i == m_nCurPage ? nullptr : GetPage(i)->GetObjectAt(0);
        if (line == nullptr)
            continue;
        line->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        // Each page owns its bitmap, so each gets a copy of its own; a title without one clears
        // theirs.
        line->SetCurrentBitmap(bitmap != nullptr ? std::make_unique<plat::MonoBitmap>(*bitmap) : nullptr);
        line->SetText(title->GetText());
    }
}

bool CPageList::OnUpdatePrevPage() const
{
    return IsOpen() && m_nCurPage > 0;
}

bool CPageList::OnUpdateNextPage() const
{
    return IsOpen() && m_nCurPage < GetPageCount() - 1;
}

bool CPageList::OnUpdateInsertPageBefore() const
{
    return IsOpen() && GetPageCount() < kMaxPages;
}

bool CPageList::OnUpdateInsertPageAfter() const
{
    return OnUpdateInsertPageBefore();
}

bool CPageList::OnUpdateDeletePage() const
{
    return IsOpen() && GetPageCount() > 1;
}

std::optional<CQuestion> CPageList::DeletePageQuestion()
{
    if (!OnUpdateDeletePage())
        return std::nullopt;
    // The answer comes back through this, so the list must outlive the question; OnDeletePage
    // tests again whether the page can go.
    return CQuestion{IDS_DELETE_PAGE, plat::MsgButtons::YesNo, plat::MsgIcon::Question,
                     [this](plat::MsgAnswer answer) {
                         if (answer != plat::MsgAnswer::Yes)
                             return false;
                         OnDeletePage();
                         return true;
                     }};
}

void CPageList::OnDeletePage()
{
    if (!OnUpdateDeletePage())
        return;
    CPageTransaction change(*this);
    DeselectCurrentPage();
    const int old = m_nCurPage;
    m_arrPages.erase(m_arrPages.begin() + old);
    RenumberPages();
    // The page behind moves into the freed index. Deleting the last of 3 leaves old at 2 with 2
    // pages, so index 1 becomes current. The removed page was deselected above, hence false;
    // GoToPage also clears its undo steps.
    GoToPage(old < GetPageCount() ? old : old - 1, false);
    change.Commit();
}
