#pragma once
// One edit of the current page as the undo stack and the document see it.
// The snapshot of the page is taken when the edit begins; it becomes an undo
// step, and the document is marked modified, only once the edit reports that
// the page changed. An edit that ends without a change leaves no trace.
#include <memory>

class CDisplayPage;
class CPageList;

class CPageTransaction
{
  public:
    // Takes the snapshot of the current page. There is none without an open
    // document, or when the copy cannot be made: a change is then still
    // marked, without an undo step.
    CPageTransaction(CPageList& pages, int undoLevels);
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

  private:
    CPageList& m_pages;
    // The page the snapshot was taken of; a snapshot of another page (one
    // that was left or put back by undo since) never reaches the stack.
    const CDisplayPage* m_pPage = nullptr;
    std::unique_ptr<CDisplayPage> m_pSnapshot;
    int m_nUndoLevels = 0;
    bool m_bCommitted = false;
};
