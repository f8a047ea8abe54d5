#include "app/mainframe.h"

#include "app/displayeditorapp.h"
#include "devicelink/usercharset.h"
#include "hostapi/evchardeftable.h"

#include <QLibrary>

CMainFrame::CMainFrame()
{
    theApp.m_pMainFrame = this;
}

CMainFrame::~CMainFrame()
{
    if (theApp.m_pMainFrame == this)
        theApp.m_pMainFrame = nullptr;
}

bool CMainFrame::IsBmlGallerySelected() const
{
    return false;
}

bool CMainFrame::IsDevBitmapShown() const
{
    return false;
}
