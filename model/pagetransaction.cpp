/*
 * Carries one page edit from the copy made at construction to Commit, which hands the copy to
 * PushUndo, or to Rollback, which moves it back into the page's slot. Both use up m_pSnapshot, so
 * the one that comes second has nothing left to move.
 */
#include "model/pagetransaction.h"

#include "model/displaypage.h"
#include "model/pagelist.h"

#include <new>
#include <utility>

CPageTransaction::CPageTransaction(CPageList& pages, int undoLevels, Step step)
    : m_pages(pages), m_pPage(pages.GetCurrentPage()), m_before(pages.m_saved), m_nUndoLevels(undoLevels),
      m_step(step)
{
    if (m_pPage == nullptr || !pages.IsDocOpen())
        return;
    try {
        m_pSnapshot = std::make_unique<CDisplayPage>(*m_pPage);
    } catch (const std::bad_alloc&) {
        m_pSnapshot.reset();
    }
}

CPageTransaction::CPageTransaction(CPageList& pages)
    : m_pages(pages), m_before(pages.m_saved), m_step(Step::None)
{
}

CPageTransaction::~CPageTransaction() = default;

void CPageTransaction::Commit()
{
    bool stepTaken = false;
    if (!m_bCommitted && m_step == Step::Take && m_pSnapshot != nullptr &&
        m_pages.GetCurrentPage() == m_pPage) {
        try {
            m_pages.PushUndo(std::move(m_pSnapshot), m_nUndoLevels);
            stepTaken = true;
        } catch (const std::bad_alloc&) {
            // The change stands without its undo step.
        }
    }
    m_pSnapshot.reset();
    m_bCommitted = true;
    // Changed goes with a step on the stack. Without one, undo cannot take the change back, hence
    // ChangedForGood.
    if (stepTaken)
        m_pages.m_saved.Changed();
    else
        m_pages.m_saved.ChangedForGood();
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
    // The order of the tests matters: a snapshot implies a non-null m_pPage, so once page equals
    // it, page can be dereferenced. The comparison must also precede Commit, which drops the
    // snapshot.
    return Commit(m_pSnapshot == nullptr || page != m_pPage || !page->HasSameContent(*m_pSnapshot));
}

void CPageTransaction::Rollback()
{
    if (m_pSnapshot == nullptr || m_pPage == nullptr || m_pages.GetCurrentPage() != m_pPage)
        return;
    m_pages.m_arrPages[static_cast<std::size_t>(m_pages.m_nCurPage)] = std::move(m_pSnapshot);
    m_pPage = nullptr;
    m_pages.RollBackUndo(m_before);
}
