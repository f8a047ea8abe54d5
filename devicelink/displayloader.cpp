// Loading the display of the operating level from the device parameter set
// into the document: titles, backgrounds, objects and links of every page.
#include "devicelink/displayloader.h"

#include "devicelink/deviceenv.h"
#include "devicelink/dolinks.h"
#include "devicelink/hostglobals.h"
#include "devicelink/hostlock.h"
#include "devicelink/loadersteps.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "hostapi/fixedcharset.h"
#include "hostapi/hostparams.h"
#include "hostapi/parset.h"
#include "platform/stringtable.h"
#include "platform/waitcursor.h"
#include "res/resourceids.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char kTitleSeparator[] = " - ";

// The device's data cannot be shown: say why. Pages and sets made so far
// stay until the next load.
CDisplayLoader::Outcome Fail(CDisplayLoader::Outcome outcome, int messageId)
{
    plat::MessageBoxId(messageId);
    outcome.result = CDisplayLoader::Result::Unusable;
    return outcome;
}

std::string LevelTitle(const CDeviceEnvironment& env)
{
    VIZUrizezeZodaveRez host;
    host.Read(env.m_strExeDir);
    return plat::LoadResString(IDS_PROGRAM_NAME) + kTitleSeparator +
           plat::LoadResString(env.m_nOperatingLevel == 1 ? IDS_LEVEL1 : IDS_LEVEL3) + kTitleSeparator +
           host.GetImageName();
}

} // namespace

CDisplayLoader::Outcome CDisplayLoader::LoadDisplay()
{
    Outcome outcome;
    if (!m_env.HasDeviceCells()) {
        plat::MessageBoxId(IDS_CELLS_NOT_8X8);
        return outcome;
    }
    const plat::WaitCursor wait;
    HostLock lock(m_env.m_strExeDir);
    if (!lock.IsHeld())
        return outcome;
    const DeviceBusyScope busy;
    m_env.m_bDisplayLoaded = false;

    const std::optional<EditorParameters> params =
        ReadEditorParameters(m_env.m_strExeDir, m_env.m_nLevelOverride);
    if (!params)
        return Fail(outcome, IDS_PARFILE_UNREADABLE);
    m_env.m_strParFilePath = params->parFilePath;
    m_env.m_nParFileFormat = params->parFileFormat;
    m_env.m_nOperatingLevel = params->operatingLevel;
    m_env.m_strCatalogDir = params->catalogDir;
    outcome.title = LevelTitle(m_env);
    CDOLinks links(m_parts);
    links.ReadDOList();
    std::unique_ptr<CPSet> set = ReadParameterSet(*params);
    lock.Release();
    if (set == nullptr)
        return Fail(outcome, IDS_PARFILE_UNREADABLE);

    loader::CopyFixedCharPatterns(m_env, CEVDevFixedCharSet(m_env.m_strExeDir));
    std::fill(std::begin(m_codes.m_abReservedCodes), std::end(m_codes.m_abReservedCodes), std::uint8_t{0});
    m_codes.m_arrUserCharSets = ReadUserCharSets(*set);
    const CPListWHead* list = FindDisplayList(*set, m_env.m_nOperatingLevel);
    if (list == nullptr)
        return Fail(outcome, IDS_LOAD_NO_DISPLAY_LIST);
    if (loader::LoadPages(*this, *set, *list) == loader::PagesResult::TooManyPages)
        return Fail(outcome, IDS_TOO_MANY_PAGES);

    m_pages.RenumberPages();
    set.reset();
    m_env.m_bDisplayLoaded = true;
    links.UpdateLinks();
    outcome.result = Result::Loaded;
    return outcome;
}
