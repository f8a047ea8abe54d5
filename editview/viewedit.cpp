#include "editview/viewedit.h"

#include "app/displayeditorapp.h"

CViewEdit::CViewEdit(QWidget* parent) : QAbstractScrollArea(parent)
{
    theApp.m_pEditView = this;
}

CViewEdit::~CViewEdit()
{
    if (theApp.m_pEditView == this)
        theApp.m_pEditView = nullptr;
}
