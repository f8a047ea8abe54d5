#include "devicelink/deviceenvreader.h"

#include "devicelink/deviceenv.h"
#include "devicelink/devicerun.h"
#include "devicelink/hostfilereport.h"
#include "devicelink/hostglobals.h"
#include "devicelink/hostlock.h"
#include "hostapi/evchardefbuilder.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/parset.h"
#include "model/deviceenvironment.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

std::unique_ptr<CEVCharDefTable> BuildCharDefTable(const std::string& catalogDir, const CPSet& set,
                                                   CEVProgressInfo& progress)
{
    auto table = std::make_unique<CEVCharDefTable>();
    CEVCharDefBuilder builder(catalogDir, &set, progress);
    // A table the builder could not fill only leaves texts blank.
    if (!builder.Build(*table))
        ReportHostFileDamage(builder.GetDamage());
    return table;
}

// Without the device's data nothing can be edited for it: say why (unless
// said already), with every member as it was and a table that draws nothing.
bool FailDeviceEnvironment(CDeviceEnvironment& env, int messageId)
{
    if (!env.m_pCharDefTable)
        env.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
    if (messageId != 0)
        plat::MessageBoxId(messageId);
    return false;
}

// The folder where the host's library looks for its files, as its interface
// says: the one DISPLAYEDITOR_HOST_DIR names, else the program folder.
std::string HostFolder(const std::string& exeDir)
{
    const char* dir = std::getenv("DISPLAYEDITOR_HOST_DIR");
    return dir != nullptr && *dir != '\0' ? std::string(dir) : exeDir;
}

} // namespace

std::optional<EditorParameters> FindHost(const std::string& exeDir, int level)
{
    std::string refusal;
    std::optional<EditorParameters> params = ReadEditorParameters(exeDir, level, &refusal);
    if (params)
        return params;
    if (!refusal.empty())
        plat::MessageBoxFormat(IDS_HOST_FOLDER_REFUSED,
                               plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning}, refusal);
    else
        plat::MessageBoxFormat(IDS_NO_HOST_FOLDER, HostFolder(exeDir));
    return params;
}

bool ReadDeviceParameters(CDeviceEnvironment& env, CDeviceRun& run, CEVProgressInfo& progress, int level)
{
    // Where there is no host there is no device to lock.
    const std::optional<EditorParameters> params = FindHost(env.m_strExeDir, level);
    if (!params)
        return FailDeviceEnvironment(env, 0);
    HostLock lock(env.m_strExeDir, IDS_START_DEVICE_BUSY, IDS_START_DEVICE_UNLOCKABLE);
    if (!lock.IsHeld())
        return FailDeviceEnvironment(env, 0);
    const DeviceBusyScope busy(run.m_bDeviceBusy);
    HostFileDamage damage;
    std::optional<plat::FileStamp> stamp;
    std::unique_ptr<CPSet> set = ReadParameterSet(*params, damage, &stamp, &run.m_kept);
    lock.Release();
    ReportHostFileDamage(damage);
    const std::optional<plat::DisplayGeometry> geometry = set ? ReadDeviceGeometry(*set) : std::nullopt;
    if (!geometry)
        return FailDeviceEnvironment(env, IDS_PARFILE_UNREADABLE);

    env.m_strParFilePath = params->parFilePath;
    env.m_nParFileFormat = params->parFileFormat;
    env.m_nOperatingLevel = params->operatingLevel;
    env.m_strCatalogDir = params->catalogDir;
    env.m_geometry = *geometry;
    env.KeepAsDocumentGeometry();
    env.m_pCharDefTable = BuildCharDefTable(env.m_strCatalogDir, *set, progress);
    run.m_kept.Keep(*params, std::move(set), stamp);
    return true;
}
