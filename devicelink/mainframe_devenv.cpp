// The main frame's start-up read of the device environment: editor
// parameters, display geometry and the character definitions.
#include "app/chardefprogress.h"
#include "app/mainframe.h"
#include "devicelink/deviceenv.h"
#include "devicelink/hostglobals.h"
#include "devicelink/hostlock.h"
#include "hostapi/evchardefbuilder.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/parset.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QMetaObject>

namespace {

std::unique_ptr<CEVCharDefTable> BuildCharDefTable(const std::string& catalogDir, const CPSet& set)
{
    auto table = std::make_unique<CEVCharDefTable>();
    CCharDefProgress progress;
    CEVCharDefBuilder builder(catalogDir, &set, progress);
    // A table the builder could not fill only leaves texts blank.
    builder.Build(*table);
    return table;
}

// Without the device's data nothing can be edited for it: say so and end
// through the frame's normal close, with every member as it was and a table
// that draws nothing.
bool FailDeviceEnvironment(CMainFrame& frame)
{
    if (!frame.m_pCharDefTable)
        frame.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
    plat::MessageBoxId(IDS_PARFILE_UNREADABLE);
    QMetaObject::invokeMethod(&frame, "close", Qt::QueuedConnection);
    return false;
}

} // namespace

bool CMainFrame::ReadDeviceParameters()
{
    HostLock lock(m_strExeDir);
    if (!lock.IsHeld())
        return FailDeviceEnvironment(*this);
    DeviceBusyScope busy;
    const std::optional<EditorParameters> params = ReadEditorParameters(m_strExeDir, m_nLevelOverride);
    const std::unique_ptr<CPSet> set = params ? ReadParameterSet(*params) : nullptr;
    lock.Release();
    const std::optional<DeviceGeometry> geometry = set ? ReadDeviceGeometry(*set) : std::nullopt;
    if (!geometry)
        return FailDeviceEnvironment(*this);

    m_strParFilePath = params->parFilePath;
    m_nParFileFormat = params->parFileFormat;
    m_nOperatingLevel = params->operatingLevel;
    m_strCatalogDir = params->catalogDir;
    m_nLcdWidth = m_nDocLcdWidth = geometry->lcdWidth;
    m_nLcdHeight = m_nDocLcdHeight = geometry->lcdHeight;
    m_nCharWidth = m_nDocCharWidth = geometry->charWidth;
    m_nCharHeight = m_nDocCharHeight = geometry->charHeight;
    m_nTitleHeight = geometry->titleHeight;
    m_nFooterHeight = geometry->footerHeight;
    m_pCharDefTable = BuildCharDefTable(m_strCatalogDir, *set);
    return true;
}
