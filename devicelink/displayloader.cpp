// Loading the display of the operating level from the device parameter set
// into the document: titles, backgrounds, objects and links of every page.
#include "devicelink/displayloader.h"

#include "devicelink/deviceenv.h"
#include "devicelink/deviceenvreader.h"
#include "devicelink/dolinks.h"
#include "devicelink/hostfilereport.h"
#include "devicelink/hostglobals.h"
#include "devicelink/hostlock.h"
#include "devicelink/loadersteps.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "hostapi/fixedcharset.h"
#include "hostapi/linklist.h"
#include "hostapi/parset.h"
#include "platform/stringtable.h"
#include "platform/waitcursor.h"
#include "res/resourceids.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Replaces the document with the display of one operating level, or leaves the document and the
// device state as they were. LoadDisplay finds the host's parameters and takes the device lock
// before it gives anything up, then hands the old state to a LoadTransaction and fills the emptied
// document. The user sets have to be in place before the pages whose backgrounds are drawn with
// them, and the pages before their links are updated. A return before Commit rolls back through
// the transaction's destructor.
constexpr char kTitleSeparator[] = " - ";

// The device's data cannot be shown: say why. Pages and sets made so far
// stay until the next load.
CDisplayLoader::Outcome Fail(CDisplayLoader::Outcome outcome, int messageId)
{
    // The outcome came in by value, so a title set before the failure still reaches the caller.
    plat::MessageBoxId(messageId);
    outcome.result = CDisplayLoader::Result::Unusable;
    return outcome;
}

std::string LevelTitle(const CDeviceEnvironment& env, const EditorParameters& params)
{
    return plat::LoadResString(IDS_PROGRAM_NAME) + kTitleSeparator +
           plat::LoadResString(env.m_nOperatingLevel == 1 ? IDS_LEVEL1 : IDS_LEVEL3) + kTitleSeparator +
           params.imageName;
}

// A load replaces the document, the level and the device's sets only when it
// succeeds; otherwise everything it touched goes back as it was.
class LoadTransaction
{
  public:
    // The cache is copied, so the live one stays filled during the load, while the sets are moved
    // out and the pages swapped for an empty list. That parts is const does not prevent this, as
    // its members are references.
    explicit LoadTransaction(const CDeviceParts& parts)
        : m_parts(parts), m_env(parts.env), m_doCache(parts.doCache),
          m_sets(std::move(parts.codes.m_arrUserCharSets))
    {
        // Copies 256 patterns of 8 bytes, 2048 in all; m_patterns must keep the same size as the
        // environment's array.
        std::memcpy(m_patterns, parts.env.m_abCharPatterns, sizeof(m_patterns));
        std::copy(std::begin(parts.codes.m_abReservedCodes), std::end(parts.codes.m_abReservedCodes),
                  std::begin(m_reserved));
        m_pages.Swap(parts.Pages());
    }
    ~LoadTransaction()
    {
        // After a commit the old pages, sets and cache are destroyed with this object.
        if (m_committed)
            return;
        CDeviceEnvironment& env = m_parts.env;
        env.m_bDisplayLoaded = m_env.loaded;
        env.m_strParFilePath = m_env.parFilePath;
        env.m_nParFileFormat = m_env.parFileFormat;
        env.m_nOperatingLevel = m_env.level;
        env.m_strCatalogDir = m_env.catalogDir;
        std::memcpy(env.m_abCharPatterns, m_patterns, sizeof(m_patterns));
        std::copy(std::begin(m_reserved), std::end(m_reserved), std::begin(m_parts.codes.m_abReservedCodes));
        m_parts.codes.m_arrUserCharSets = std::move(m_sets);
        m_parts.doCache = std::move(m_doCache);
        // Swaps the contents and not the list object, so references to the document's page list,
        // such as m_pages of the services, stay valid.
        m_pages.Swap(m_parts.Pages());
    }
    LoadTransaction(const LoadTransaction&) = delete;
    LoadTransaction& operator=(const LoadTransaction&) = delete;

    void Commit() { m_committed = true; }

  private:
    struct EnvState
    {
        explicit EnvState(const CDeviceEnvironment& env)
            : loaded(env.m_bDisplayLoaded), parFilePath(env.m_strParFilePath),
              parFileFormat(env.m_nParFileFormat), level(env.m_nOperatingLevel),
              catalogDir(env.m_strCatalogDir)
        {
        }
        bool loaded;
        std::string parFilePath;
        int parFileFormat;
        int level;
        std::string catalogDir;
    };

    CDeviceParts m_parts;
    EnvState m_env;
    CDOCache m_doCache;
    std::vector<std::unique_ptr<CUserCharSet>> m_sets;
    std::uint8_t m_patterns[256][8] = {};
    std::uint8_t m_reserved[128] = {};
    CPageList m_pages;
    bool m_committed = false;
};

} // namespace

CDisplayLoader::Outcome CDisplayLoader::LoadDisplay(int level)
{
    Outcome outcome;
    if (!m_env.HasDeviceCells()) {
        plat::MessageBoxId(IDS_CELLS_NOT_8X8);
        return outcome;
    }
    const plat::WaitCursor wait;
    // The device's data is tried before anything shown is given up; where
    // there is no host there is no device to lock.
    const std::optional<EditorParameters> params = FindHost(m_env.m_strExeDir, level);
    if (!params) {
        outcome.result = Result::Unusable;
        return outcome;
    }
    HostLock lock(m_env.m_strExeDir, IDS_LOAD_DEVICE_BUSY, IDS_LOAD_DEVICE_UNLOCKABLE);
    // The result is still NotLoaded here, so the editor goes on with the display it has.
    if (!lock.IsHeld())
        return outcome;
    const DeviceBusyScope busy(m_parts.run.m_bDeviceBusy);
    // Declared after busy, so a rollback ends before the busy scope does. It must come before
    // ResetPages, or there would be no old pages left to give back.
    LoadTransaction transaction(m_parts);
    m_pages.ResetPages(m_env.m_geometry);
    m_env.m_bDisplayLoaded = false;

    m_env.m_strParFilePath = params->parFilePath;
    m_env.m_nParFileFormat = params->parFileFormat;
    // LevelTitle and FindDisplayList below take the level from the environment, so it is set
    // first.
    m_env.m_nOperatingLevel = params->operatingLevel;
    m_env.m_strCatalogDir = params->catalogDir;
    outcome.title = LevelTitle(m_env, *params);
    CDOLinks links(m_parts);
    links.ReadDOList();
    HostFileDamage damage;
    std::unique_ptr<CPSet> set = ReadParameterSet(*params, damage, nullptr, &m_parts.run.m_kept);
    // The file has been read or has failed by now; releasing here keeps the message boxes below
    // from holding up the host.
    lock.Release();
    if (set == nullptr) {
        ReportHostFileDamage(damage);
        return Fail(outcome, IDS_PARFILE_UNREADABLE);
    }

    const CEVDevFixedCharSet font(m_env.m_strExeDir);
    ReportHostFileDamage(font.GetDamage());
    loader::CopyFixedCharPatterns(m_env, font);
    std::fill(std::begin(m_codes.m_abReservedCodes), std::end(m_codes.m_abReservedCodes), std::uint8_t{0});
    const CPListWHead* list = FindDisplayList(*set, m_env.m_nOperatingLevel);
    if (list == nullptr)
        return Fail(outcome, IDS_LOAD_NO_DISPLAY_LIST);
    m_codes.m_arrUserCharSets = ReadUserCharSets(*set, list);
    CEVDeLinkList pageLinks;
    if (!pageLinks.Read(m_env.m_strExeDir))
        ReportHostFileDamage(pageLinks.GetDamage());
    // Points at a local list, so it must be null again before any return; BuildPageObjects would
    // otherwise follow a dangling pointer on a later call.
    m_pLinks = &pageLinks;
    const loader::PagesResult pages = loader::LoadPages(*this, *set, *list);
    m_pLinks = nullptr;
    if (pages == loader::PagesResult::TooManyPages)
        return Fail(outcome, IDS_TOO_MANY_PAGES);

    m_pages.RenumberPages();
    // list points into this set and must not be used from here on.
    set.reset();
    m_env.m_bDisplayLoaded = true;
    links.UpdateLinks();
    transaction.Commit();
    outcome.removedLinks = links.RemovedLinks();
    outcome.result = Result::Loaded;
    return outcome;
}
