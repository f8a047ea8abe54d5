#include "editview/viewedit.h"

#include "app/displayeditorapp.h"
#include "app/mainframe.h"
#include "model/displaypage.h"

#include <QScrollBar>

#include <algorithm>

CViewEdit::CViewEdit(QWidget* parent) : QAbstractScrollArea(parent), m_pMainFrame(theApp.m_pMainFrame)
{
    if (m_pMainFrame != nullptr && m_pMainFrame->IsDevBitmapShown())
        m_ptDisplayOrigin = m_pMainFrame->m_ptDevBitmapOffset;
    theApp.m_pEditView = this;
}

CViewEdit::~CViewEdit()
{
    ClearUndo();
    DeleteAllPages();
    if (theApp.m_pEditView == this)
        theApp.m_pEditView = nullptr;
}

// The scroll range covers the whole drawing; what the viewport shows of it
// moves with the scroll bars.
void CViewEdit::SetScrollSizes(plat::Size size)
{
    m_sizeScroll = size;
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.cx - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.cy - visible.height()));
}
