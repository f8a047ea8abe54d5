// Layout undo: a deep copy of the current page is taken before each change
// and put back in the page's place by Undo. There is no redo.
#include "editview/viewedit.h"

#include "app/mainframe.h"
#include "model/displaypage.h"

#include <algorithm>
#include <new>

namespace {

// Deepest undo stack the configuration may ask for.
constexpr int kMaxUndoLevels = 50;

} // namespace

void CViewEdit::ClearUndo()
{
    m_arrUndo.clear();
}

void CViewEdit::PushUndo()
{
    const CDisplayPage* page = GetCurrentPage();
    if (!m_bDocOpen || page == nullptr || m_pMainFrame == nullptr)
        return;
    const int levels = std::clamp(m_pMainFrame->m_nUndoLevels, 0, kMaxUndoLevels);
    try {
        m_arrUndo.push_back(std::make_unique<CDisplayPage>(*page));
    } catch (const std::bad_alloc&) {
        return;
    }
    while (static_cast<int>(m_arrUndo.size()) > levels)
        m_arrUndo.erase(m_arrUndo.begin());
}

bool CViewEdit::OnUpdateEditUndoLayout() const
{
    return m_bDocOpen && !m_arrUndo.empty();
}

void CViewEdit::OnEditUndoLayout()
{
    if (!OnUpdateEditUndoLayout() || GetCurrentPage() == nullptr)
        return;
    DeselectAllObjects();
    m_bRegion = false;
    m_rcRegion = {};
    std::unique_ptr<CDisplayPage> snapshot = std::move(m_arrUndo.back());
    m_arrUndo.pop_back();
    snapshot->DeselectAll();
    m_arrPages[static_cast<std::size_t>(m_nCurPage)] = std::move(snapshot);
    viewport()->update();
    SetDocModified();
}
