// The frame's side of a display load: the title and the view after the
// session loaded the document.
#include "app/mainframe.h"

#include "devicelink/charpattern.h"
#include "devicelink/displayloader.h"
#include "devicelink/dolinks.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "platform/codepage.h"

#include <QMetaObject>

void CMainFrame::LoadDisplay(int level)
{
    ShowLoadedDisplay(m_session.LoadDisplay(level));
}

bool CMainFrame::ShowLoadedDisplay(const CDisplayLoader::Outcome& outcome)
{
    if (outcome.title)
        setWindowTitle(plat::CodePage::Current().ToQString(*outcome.title));
    switch (outcome.result) {
    case CDisplayLoader::Result::Unusable:
        // The device's data cannot be shown: the frame ends through its normal close.
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        return false;
    case CDisplayLoader::Result::NotLoaded:
        return false;
    case CDisplayLoader::Result::Loaded:
        break;
    }
    if (m_pEditView != nullptr) {
        m_pEditView->SetEditMode(EDIT_MODE_LAYOUT);
        m_pEditView->ShowNewDocument();
    }
    ReportRemovedLinks(outcome.removedLinks);
    return true;
}

void CMainFrame::BuildGalleryGlyphs()
{
    m_session.BuildFontGlyphs();
}

std::unique_ptr<plat::MonoBitmap> CMainFrame::CreateGlyphBitmap(int code) const
{
    if (code < 0 || code >= static_cast<int>(std::size(m_env.m_abCharPatterns)))
        return nullptr;
    return CreatePatternBitmap(m_env.m_abCharPatterns[code]);
}
