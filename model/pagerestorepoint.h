#pragma once
// The current page as it was before a change that may still be refused after
// it was made: a dialog has written the page and taken its undo step, and
// what follows finds that the result cannot stand. Restore puts back the
// page, selection included, drops the undo step taken since and leaves the
// modified flag as it was, so that the refusal leaves no trace.
#include <memory>

class CDisplayPage;
class CPageList;

class CPageRestorePoint
{
  public:
    // Takes the copy; there is none without a current page or memory for it.
    explicit CPageRestorePoint(CPageList& pages);
    ~CPageRestorePoint();
    CPageRestorePoint(const CPageRestorePoint&) = delete;
    CPageRestorePoint& operator=(const CPageRestorePoint&) = delete;

    // The page as it was, to compare with; null when no copy could be made.
    const CDisplayPage* GetPage() const { return m_pCopy.get(); }
    // Once only; nothing without a copy or when another page is current.
    void Restore();

  private:
    CPageList& m_pages;
    int m_nPage = -1;
    std::unique_ptr<CDisplayPage> m_pCopy;
    // The top of the undo stack when the copy was taken, only compared.
    const CDisplayPage* m_pUndoTop = nullptr;
    bool m_bModified = false;
};
