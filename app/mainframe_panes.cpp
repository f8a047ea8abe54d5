// The status bar: the message pane and the five panes the frame fills,
// each from its update handler while the program is idle.
#include "app/mainframe.h"

#include "app/lockkeys.h"
#include "app/messagepane.h"

#include "editview/canvas/gallerylink.h"
#include "editview/view/viewedit.h"
#include "model/quobject.h"
#include "platform/codepage.h"
#include "platform/format.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QLabel>
#include <QMetaObject>
#include <QStatusBar>

namespace {

// The ids of the bar and its panes double as object names, written as decimal numbers.
constexpr int kStatusBarId = 0xE801;
// The order here is the order of the panes from left to right.
constexpr int kPanes[] = {IDS_PAGE_PANE, IDS_FREE_CODES_PANE, IDS_GALLERY_ITEM_PANE, IDS_SYMBOL_SIZE_PANE,
                          IDS_ZOOM_PANE};
constexpr int kLockKeyPanes[] = {IDS_CAPS_PANE, IDS_NUM_PANE, IDS_SCROLL_PANE};

// The widest text a pane shows, for its width.
std::string PaneSample(int id)
{
    // Two panes have number placeholders and are filled with wide values: 99 and 99 for the pages,
    // 128 for the free codes. The other texts are measured as they stand.
    std::string text = plat::LoadResString(id);
    switch (id) {
    case IDS_PAGE_PANE:
        return plat::Format(text, 99, 99);
    case IDS_FREE_CODES_PANE:
        return plat::Format(text, 128);
    default:
        return text;
    }
}

} // namespace

// The message pane comes first, then the fixed panes, then the lock key panes. Until this has run,
// SetMessageText and ShowReport drop their text, since there is no message pane.
void CMainFrame::CreateStatusBar()
{
    // QMainWindow creates its status bar at the first call and owns it; the labels below are its
    // children.
    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName(QString::number(kStatusBarId));
    m_pMessagePane = new CMessagePane(plat::Shown(plat::LoadResString(IDS_IDLE)), *m_wndStatusBar);
    m_pMessagePane->setObjectName(QStringLiteral("0"));
    // The stretch of 1 gives the message pane the width that the permanent panes leave over.
    m_wndStatusBar->addWidget(m_pMessagePane, 1);
    for (const int id : kPanes) {
        auto* pane = new QLabel(m_wndStatusBar);
        pane->setObjectName(QString::number(id));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The sample's width in the label's own font plus 8 pixels: a sample 60 pixels wide makes
        // the pane at least 68. It is a minimum, so a longer text can still widen the pane.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(plat::Shown(PaneSample(id))) + 8);
        m_wndStatusBar->addPermanentWidget(pane);
        m_panes.emplace(id, pane);
    }
    // Where the lock keys cannot be read, these panes are not made at all and m_panes has no entry
    // for their ids.
    if (ReadLockKeyStates()) {
        for (const int id : kLockKeyPanes) {
            auto* pane = new QLabel(m_wndStatusBar);
            pane->setObjectName(QString::number(id));
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pane->setMinimumWidth(
                pane->fontMetrics().horizontalAdvance(plat::Shown(plat::LoadResString(id))) + 8);
            m_wndStatusBar->addPermanentWidget(pane);
            m_panes.emplace(id, pane);
        }
    }
    m_wndStatusBar->installEventFilter(this);
}

// Sets the text the message pane shows when idle, in contrast to ShowReport, which hands over a
// report and leaves the idle text to the pane.
void CMainFrame::SetMessageText(const std::string& text)
{
    if (m_pMessagePane != nullptr)
        m_pMessagePane->SetIdleText(plat::Shown(text));
}

void CMainFrame::ShowReport(const std::string& text)
{
    if (m_pMessagePane != nullptr)
        m_pMessagePane->ShowReport(plat::Shown(text));
}

// Each pane handler enables its pane first and then sets a text on every path, an empty one where
// there is nothing to show, so no old text lingers.
void CMainFrame::OnUpdatePagePane(plat::CmdUI& ui) const
{
    ui.Enable();
    if (!m_bInitialized || m_pEditView == nullptr) {
        ui.SetText({});
        return;
    }
    // The page index counts from 0 and the display from 1: index 0 of 4 pages is shown as 1 and 4.
    ui.SetText(plat::Format(plat::LoadResString(IDS_PAGE_PANE),
                            m_pEditView->GetPages().GetCurrentPageIndex() + 1, m_pEditView->GetPageCount()));
}

// Unlike the other pane handlers this one is not const, because it also keeps the warning flag.
void CMainFrame::OnUpdateFreeCodesPane(plat::CmdUI& ui)
{
    ui.Enable();
    if (!m_bInitialized) {
        ui.SetText({});
        return;
    }
    // Two negative values are states, not counts: -2 shows the code error and -1 the text for no
    // free codes. A count of 0 is shown as a number.
    const int freeCodes = m_codes.m_nFreeCodes;
    if (freeCodes == -2)
        ui.SetText(plat::LoadResString(IDS_CODE_ERROR));
    else if (freeCodes == -1)
        ui.SetText(plat::LoadResString(IDS_NO_FREE_CODES));
    else
        ui.SetText(plat::Format(plat::LoadResString(IDS_FREE_CODES_PANE), freeCodes));
    // Once per shortage, whether a transfer told it first or the pane; the
    // box waits until the update is over, since a box opened inside it
    // would run the event loop under it.
    bool& warned = m_codes.m_bFreeCodesWarned;
    // Only a positive count rearms the warning. For the counts 5, -1, -1, 0, -1, 3, -2 the box is
    // asked for at the first -1 and again at -2; the 0 neither warns nor rearms.
    if (warned && freeCodes > 0)
        warned = false;
    if (!warned && freeCodes < 0) {
        // Set before the box is queued, so further updates that run before it opens do not queue a
        // second one.
        warned = true;
        QMetaObject::invokeMethod(
            this, [] { plat::MessageBoxId(IDS_CONVERSION_FAILED); }, Qt::QueuedConnection);
    }
}

// Before the frame is ready or without a gallery link, a default item stands in; an item with a
// negative index gives an empty text.
void CMainFrame::OnUpdateGalleryEntryPane(plat::CmdUI& ui) const
{
    ui.Enable();
    const CGalleryLink::Item item = m_bInitialized && m_pGalleryLink != nullptr
                                        ? m_pGalleryLink->GetSelectedItem()
                                        : CGalleryLink::Item{};
    ui.SetText(item.index >= 0 ? item.text : std::string());
}

void CMainFrame::OnUpdateSymbolSizePane(plat::CmdUI& ui) const
{
    ui.Enable();
    const CGalleryLink::Item item = m_bInitialized && m_pGalleryLink != nullptr
                                        ? m_pGalleryLink->GetSelectedItem()
                                        : CGalleryLink::Item{};
    // An item that has neither a picture nor an object has no size to show, so the pane stays
    // empty, just as with no item.
    if (item.index < 0 || (item.picture == nullptr && item.object == nullptr)) {
        ui.SetText({});
        return;
    }
    // The picture decides the size when the item has both; the object's rectangle is used only
    // without one.
    const plat::Size size = item.picture != nullptr
                                ? plat::Size{item.picture->Width(), item.picture->Height()}
                                : plat::Size{item.object->GetRect().Width(), item.object->GetRect().Height()};
    // The size is shown in whole cells only. With cells of 8 by 16, a picture of 24 by 32 shows 3
    // and 2, while 20 by 32 shows the unknown text, as 20 leaves a remainder of 4. The test for
    // zero has to stand before the remainders, which would otherwise divide by zero.
    const int cw = m_env.m_geometry.charWidth;
    const int ch = m_env.m_geometry.charHeight;
    // Before the device is read there is no cell size to count in.
    if (cw <= 0 || ch <= 0 || size.cx % cw != 0 || size.cy % ch != 0)
        ui.SetText(csCellSizeUnknown);
    else
        ui.SetText(plat::Format(csFmtCellSize, size.cx / cw, size.cy / ch));
}

void CMainFrame::OnUpdateZoomPane(plat::CmdUI& ui) const
{
    ui.Enable();
    if (!m_bInitialized || m_pEditView == nullptr) {
        ui.SetText({});
        return;
    }
    // The zoom is asked of the view at each update, so the pane needs no notice when it changes.
    ui.SetText(plat::Format(csFmtZoom, m_pEditView->GetModeZoom()));
}
