// The view's side of the page list: what it shows after a page change, and
// the commands that only the layout mode offers.
#include "editview/view/viewedit.h"

#include "editview/dialogs/askquestion.h"
#include "editview/layout/layouttool.h"
#include "editview/view/layoutmode.h"

#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/pagetransaction.h"

#include <QScrollBar>

// ResetPages, InsertPage and GoToPage call this before they touch the page list, so the tools are
// cancelled while the page they worked on is still current.
void CViewEdit::ClearLayoutState()
{
    Region() = {};
    Tools().CancelAll();
    AbortInteraction();
}

void CViewEdit::ShowPageFromStart()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    FitScrollSizes();
    if (Mode().ShowsPages())
        viewport()->update();
}

void CViewEdit::ResetPages()
{
    ClearLayoutState();
    m_pages.ResetPages(m_env.m_geometry);
    ShowPageFromStart();
}

void CViewEdit::ShowNewDocument()
{
    ClearLayoutState();
    ShowPageFromStart();
}

void CViewEdit::InsertPage(int i)
{
    ClearLayoutState();
    m_pages.InsertPage(i);
    ShowPageFromStart();
}

// The range is tested before anything is cleared, so a bad index also keeps the region and the
// running tool. With 3 pages, -1 and 3 do nothing.
void CViewEdit::GoToPage(int i, bool bDeselect)
{
    if (i < 0 || i >= GetPageCount())
        return;
    ClearLayoutState();
    m_pages.GoToPage(i, bDeselect);
    ShowPageFromStart();
}

bool CViewEdit::IsPageCommandOpen() const
{
    return m_settings.m_bMultiPage && Mode().ShowsPages();
}

void CViewEdit::OnPrevPage()
{
    if (OnUpdatePrevPage())
        GoToPage(m_pages.GetCurrentPageIndex() - 1, true);
}

void CViewEdit::OnNextPage()
{
    if (OnUpdateNextPage())
        GoToPage(m_pages.GetCurrentPageIndex() + 1, true);
}

void CViewEdit::OnInsertPageBefore()
{
    if (!OnUpdateInsertPageBefore())
        return;
    // Opened before the page list changes and committed after it; an exception from InsertPage
    // skips the commit. With page 2 current, the new page takes index 2 here and index 3 in
    // OnInsertPageAfter.
    CPageTransaction change(m_pages);
    InsertPage(m_pages.GetCurrentPageIndex());
    change.Commit();
}

void CViewEdit::OnInsertPageAfter()
{
    if (!OnUpdateInsertPageAfter())
        return;
    CPageTransaction change(m_pages);
    InsertPage(m_pages.GetCurrentPageIndex() + 1);
    change.Commit();
}

void CViewEdit::OnDeletePage()
{
    if (!OnUpdateDeletePage())
        return;
    const auto question = m_pages.DeletePageQuestion();
    if (!question || !AskQuestion(*question))
        return;
    ClearLayoutState();
    ShowPageFromStart();
}

// Edits within a page pass the undo depth, while the page insertions above build their transaction
// without it. The caller must call Commit on the result.
CPageTransaction CViewEdit::EditPage()
{
    return CPageTransaction(m_pages, m_settings.m_nUndoLevels);
}

void CViewEdit::OnEditUndoLayout()
{
    if (!OnUpdateEditUndoLayout())
        return;
    // The region was marked on the content that the undo is about to replace, so it goes first.
    Region() = {};
    m_pages.OnEditUndoLayout();
    viewport()->update();
}
