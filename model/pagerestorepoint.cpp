/*
 * Copies the current page at construction; Restore moves that copy back into its slot in the list
 * and resets what the constructor noted beside it.
 */
#include "model/pagerestorepoint.h"

#include "model/displaypage.h"
#include "model/pagelist.h"

#include <new>
#include <utility>

namespace {

const CDisplayPage* UndoTop(const CPageList& pages)
{
    return pages.m_arrUndo.empty() ? nullptr : pages.m_arrUndo.back().get();
}

} // namespace

CPageRestorePoint::CPageRestorePoint(CPageList& pages)
    : m_pages(pages), m_nPage(pages.m_nCurPage), m_pUndoTop(UndoTop(pages)), m_bModified(pages.m_bDocModified)
{
    const CDisplayPage* page = pages.GetCurrentPage();
    if (page == nullptr)
        return;
    try {
        m_pCopy = std::make_unique<CDisplayPage>(*page);
    } catch (const std::bad_alloc&) {
        m_pCopy.reset();
    }
}

CPageRestorePoint::~CPageRestorePoint() = default;

void CPageRestorePoint::Restore()
{
    // The move below empties m_pCopy, so a second call ends here. The index test keeps the copy
    // out of another page's slot.
    if (m_pCopy == nullptr || m_pages.m_nCurPage != m_nPage || m_pages.GetCurrentPage() == nullptr)
        return;
    m_pages.m_arrPages[static_cast<std::size_t>(m_nPage)] = std::move(m_pCopy);
    if (UndoTop(m_pages) != m_pUndoTop)
        m_pages.m_arrUndo.pop_back();
    m_pages.m_bDocModified = m_bModified;
}
