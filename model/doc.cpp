#include "model/doc.h"

#include "app/displayeditorapp.h"
#include "app/mainframe.h"
#include "editview/viewedit.h"
#include "platform/messageservice.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

bool CDoc::SaveModified()
{
    CViewEdit* view = theApp.m_pEditView;
    CMainFrame* frame = theApp.m_pMainFrame;
    if (view == nullptr || frame == nullptr || !view->m_bDocModified)
        return true;
    if (!frame->m_bDisplayLoaded) {
        view->m_bDocModified = false;
        return true;
    }
    switch (
        plat::MessageBoxId(IDS_SAVE_DISPLAY_QUERY, plat::MsgButtons::YesNoCancel, plat::MsgIcon::Warning)) {
    case plat::MsgAnswer::Yes:
        // The transfer clears the modified flag itself when the device took the display.
        return frame->ExportToDevice();
    case plat::MsgAnswer::No:
        view->m_bDocModified = false;
        return true;
    default:
        return false;
    }
}
