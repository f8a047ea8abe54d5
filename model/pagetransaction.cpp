#include "model/pagetransaction.h"

#include "model/displaypage.h"
#include "model/pagelist.h"

#include <new>
#include <utility>

CPageTransaction::CPageTransaction(CPageList& pages, int undoLevels)
    : m_pages(pages), m_pPage(pages.GetCurrentPage()), m_nUndoLevels(undoLevels)
{
    if (m_pPage == nullptr || !pages.m_bDocOpen)
        return;
    try {
        m_pSnapshot = std::make_unique<CDisplayPage>(*m_pPage);
    } catch (const std::bad_alloc&) {
        m_pSnapshot.reset();
    }
}

CPageTransaction::~CPageTransaction() = default;

void CPageTransaction::Commit()
{
    if (!m_bCommitted && m_pSnapshot != nullptr && m_pages.GetCurrentPage() == m_pPage) {
        try {
            m_pages.PushUndo(std::move(m_pSnapshot), m_nUndoLevels);
        } catch (const std::bad_alloc&) {
            // The change stands without its undo step.
        }
    }
    m_pSnapshot.reset();
    m_bCommitted = true;
    m_pages.SetDocModified();
}

bool CPageTransaction::Commit(bool changed)
{
    if (changed)
        Commit();
    return changed;
}

bool CPageTransaction::CommitIfChanged()
{
    const CDisplayPage* page = m_pages.GetCurrentPage();
    return Commit(m_pSnapshot == nullptr || page != m_pPage || !page->HasSameContent(*m_pSnapshot));
}
