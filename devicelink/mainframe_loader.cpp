// Loading the display of the operating level from the device parameter set
// into the edit view: titles, backgrounds, objects and links of every page.
#include "devicelink/mainframe_loader.h"
#include "app/mainframe.h"
#include "devicelink/deviceenv.h"
#include "devicelink/hostglobals.h"
#include "devicelink/hostlock.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "editview/viewedit.h"
#include "hostapi/fixedcharset.h"
#include "hostapi/hostparams.h"
#include "hostapi/parset.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "platform/waitcursor.h"
#include "res/resourceids.h"

#include <QMetaObject>

#include <algorithm>
#include <optional>

namespace {

// Rebuilds the edit view's pages from the device's parameter set for the operating level.
// LoadDisplay first turns away a wrong cell size or a frame without a view, then reads the editor
// parameters and the parameter set under the host lock. With the lock released it refreshes the
// fonts, finds the level's display list and has the pages built from it. m_bDisplayLoaded is
// cleared before the reading and set again after the pages are shown, so a load that fails in
// between leaves it false. Unreadable data, a missing list or too many pages end in a message and
// a close of the frame.
constexpr int kDeviceCellSize = 8;
constexpr char kTitleSeparator[] = " - ";

// The device's data cannot be shown: say why and close through the frame's
// normal close. Pages and sets made so far stay until the next load.
void FailLoad(CMainFrame& frame, int messageId)
{
    plat::MessageBoxId(messageId);
    // The close is queued, so it runs from the event loop after LoadDisplay has returned and its
    // lock and busy scope are gone.
    QMetaObject::invokeMethod(&frame, "close", Qt::QueuedConnection);
}

void ShowLevelTitle(CMainFrame& frame)
{
    VIZUrizezeZodaveRez host;
    host.Read(frame.m_strExeDir);
    // Level 1 has its own text and every other level gets the level 3 text. This reads
    // m_nOperatingLevel, so the caller must store the new level first.
    const std::string title = plat::LoadResString(IDS_PROGRAM_NAME) + kTitleSeparator +
                              plat::LoadResString(frame.m_nOperatingLevel == 1 ? IDS_LEVEL1 : IDS_LEVEL3) +
                              kTitleSeparator + host.GetImageName();
    frame.setWindowTitle(plat::CodePage::Current().ToQString(title));
}

void ShowLoadedPages(CViewEdit& view)
{
    view.RenumberPages();
    if (view.GetEditMode() != EDIT_MODE_LAYOUT)
        view.m_nEditMode = EDIT_MODE_LAYOUT;
    view.viewport()->update();
}

} // namespace

void CMainFrame::LoadDisplay()
{
    // Either side differing from 8 is enough: 8 x 16 cells give the message and leave the window
    // open with the present display untouched.
    if (m_nCharWidth != kDeviceCellSize || m_nCharHeight != kDeviceCellSize) {
        plat::MessageBoxId(IDS_CELLS_NOT_8X8);
        return;
    }
    if (m_pEditView == nullptr)
        return;
    const plat::WaitCursor wait;
    HostLock lock(m_strExeDir);
    // This return comes before the flag is cleared, so the state of an earlier load stands.
    if (!lock.IsHeld())
        return;
    const DeviceBusyScope busy;
    m_bDisplayLoaded = false;

    const std::optional<EditorParameters> params = ReadEditorParameters(m_strExeDir, m_nLevelOverride);
    if (!params)
        return FailLoad(*this, IDS_PARFILE_UNREADABLE);
    m_strParFilePath = params->parFilePath;
    m_nParFileFormat = params->parFileFormat;
    m_nOperatingLevel = params->operatingLevel;
    m_strCatalogDir = params->catalogDir;
    ShowLevelTitle(*this);
    ReadDOList();
    std::unique_ptr<CPSet> set = ReadParameterSet(*params);
    // Released before the null check, so that neither the message box below nor the building of
    // the pages keeps the lock.
    lock.Release();
    if (set == nullptr)
        return FailLoad(*this, IDS_PARFILE_UNREADABLE);

    loader::CopyFixedCharPatterns(*this, CEVDevFixedCharSet(m_strExeDir));
    // Codes reserved during an earlier load must not carry over into this one.
    std::fill(std::begin(m_abReservedCodes), std::end(m_abReservedCodes), std::uint8_t{0});
    m_arrUserCharSets = ReadUserCharSets(*set);
    const CPListWHead* list = FindDisplayList(*set, m_nOperatingLevel);
    if (list == nullptr)
        return FailLoad(*this, IDS_LOAD_NO_DISPLAY_LIST);
    BuildGalleryGlyphs();
    if (loader::LoadPages(*this, *set, *list) == loader::PagesResult::TooManyPages)
        return FailLoad(*this, IDS_TOO_MANY_PAGES);

    ShowLoadedPages(*m_pEditView);
    // The list was found in the set, so the set may go only now that the pages have been built.
    set.reset();
    m_bDisplayLoaded = true;
    UpdateLinks();
}
