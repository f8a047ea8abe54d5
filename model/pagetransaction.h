#pragma once
// One edit of the current page as the undo stack and the document see it.
// The snapshot of the page is taken when the edit begins; it becomes an undo
// step, and the document is marked modified, only once the edit reports that
// the page changed. An edit that ends without a change leaves no trace, and
// one that cannot stand is rolled back.
#include "platform/savepoint.h"

#include <memory>

class CDisplayPage;
class CPageList;

class CPageTransaction
{
  public:
    enum class Step { Take, None };

    // Takes the snapshot of the current page. There is none without an open
    // document, or when the copy cannot be made: a change is then still
    // marked, without an undo step. With Step::None the snapshot is only
    // compared with and put back by Rollback; as when a dialog's own edits
    // took their steps already.
    CPageTransaction(CPageList& pages, int undoLevels, Step step = Step::Take);
    // A change of the list itself (pages added, removed or replaced), which
    // the undo does not take back.
    explicit CPageTransaction(CPageList& pages);
    ~CPageTransaction();
    CPageTransaction(const CPageTransaction&) = delete;
    CPageTransaction& operator=(const CPageTransaction&) = delete;

    // The page changed: the snapshot goes onto the undo stack, once for the
    // whole edit and only while its page is still the current one, and the
    // document is marked modified.
    void Commit();
    // Commits when changed; gives changed back.
    bool Commit(bool changed);
    // Commits when the page now differs from the snapshot, so that an edit
    // that put back what was there is no change; without a snapshot to
    // compare with, it commits.
    bool CommitIfChanged();
    bool IsCommitted() const { return m_bCommitted; }

    // The page as it was, to compare with; null when no copy could be made.
    const CDisplayPage* GetSnapshot() const { return m_pSnapshot.get(); }
    // Puts back the page, selection included, drops the undo steps taken
    // since and leaves the document modified as it was: once only, and
    // nothing without a snapshot or when another page is current.
    void Rollback();

  private:
    CPageList& m_pages;
    // The page the snapshot was taken of; a snapshot of another page (one
    // that was left or put back by undo since) never reaches the stack.
    const CDisplayPage* m_pPage = nullptr;
    std::unique_ptr<CDisplayPage> m_pSnapshot;
    // The document's version when the edit began.
    plat::SavePoint m_before;
    int m_nUndoLevels = 0;
    Step m_step = Step::Take;
    bool m_bCommitted = false;
};
