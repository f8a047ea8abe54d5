// Transferring the edited display into the device parameter set and telling
// the host: user sets, title, backgrounds, objects and texts of every page.
#include "devicelink/displaytransfer.h"

#include "devicelink/codeconverter.h"
#include "devicelink/deviceenv.h"
#include "devicelink/displayloader.h"
#include "devicelink/dolinks.h"
#include "devicelink/hostfilereport.h"
#include "devicelink/hostglobals.h"
#include "devicelink/hostlock.h"
#include "devicelink/transfersteps.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/messageservice.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "platform/waitcursor.h"
#include "res/resourceids.h"

#include <ctime>
#include <exception>
#include <optional>

namespace {

// The code buffers of a conversion live until the transfer ends, whatever its result.
class CodeBuffers
{
  public:
    explicit CodeBuffers(const CDeviceParts& parts) : m_converter(parts) {}
    ~CodeBuffers()
    {
        m_converter.FreeSymbolStateCodes();
        m_converter.FreePageCodes();
    }
    CodeBuffers(const CodeBuffers&) = delete;
    CodeBuffers& operator=(const CodeBuffers&) = delete;

  private:
    CCodeConverter m_converter;
};

// The device draws every text itself: the two lines, and the other texts from
// their text records. Their pictures sit out the conversion, so that a text
// moved or deleted later does not stay behind in the background tiles, and
// its glyphs take no patterns of the set.
class TextsOutOfTiles
{
  public:
    explicit TextsOutOfTiles(const CPageList& view)
    {
        for (int p = 0; p < view.GetPageCount(); ++p) {
            const CDisplayPage& page = *view.GetPage(p);
            for (int i = 0; i < page.GetObjectCount(); ++i) {
                CQuObject* object = page.GetObjectAt(i);
                const auto state = static_cast<std::size_t>(object->GetState());
                if (object->GetKind() == OBJ_KIND_TEXT && state < object->m_arrStateBitmaps.size())
                    m_taken.push_back({object, state, std::move(object->m_arrStateBitmaps[state])});
            }
        }
    }
    ~TextsOutOfTiles()
    {
        for (Taken& taken : m_taken)
            taken.object->m_arrStateBitmaps[taken.state] = std::move(taken.picture);
    }
    TextsOutOfTiles(const TextsOutOfTiles&) = delete;
    TextsOutOfTiles& operator=(const TextsOutOfTiles&) = delete;

  private:
    struct Taken
    {
        CQuObject* object;
        std::size_t state;
        std::unique_ptr<plat::MonoBitmap> picture;
    };
    std::vector<Taken> m_taken;
};

// The tool stamp's time: the local calendar time as a C time value, and its milliseconds.
void GetToolTimeStamp(tParTime& time)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    time.seconds = std::mktime(&local);
    time.milliseconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
}

bool IsDocModified(const CDisplayTransfer& frame)
{
    return frame.m_pages.IsDocModified();
}

enum class Written { AllObjects, ObjectsFailed, Nothing };

// The level's display list anew from the pages: title, then per page its
// background, data and symbol objects and texts. Pages with objects the
// device cannot take are reported and written without them.
Written WritePages(CDisplayTransfer& frame, CPSet& set, CPListWHead& list)
{
    UniTextNumbers numbers;
    frame.ExportDisplayTitle(set, list, numbers);
    frame.m_spareRecords = CSpareRecords(list, 1);
    Written written = Written::AllObjects;
    int child = 1;
    for (int page = 0; page < frame.m_pages.GetPageCount(); ++page) {
        frame.ExportBackground(list, page, child);
        int failedObjects = 0;
        int failedTexts = 0;
        frame.ExportDataObjects(list, page, failedObjects, child);
        frame.ExportStaticTexts(set, list, page, failedTexts, child, numbers);
        if (failedObjects + failedTexts > 0) {
            plat::MessageBoxFormat(IDS_OBJECTS_NOT_TRANSFERRED, failedObjects + failedTexts);
            written = Written::ObjectsFailed;
        }
    }
    frame.m_spareRecords = CSpareRecords();
    return written;
}

// The parameter file as it stands; null, with the message shown, when it
// cannot be read.
std::unique_ptr<CPSet> ReadDevice(CDisplayTransfer& frame)
{
    EditorParameters params;
    params.parFilePath = frame.m_env.m_strParFilePath;
    params.parFileFormat = frame.m_env.m_nParFileFormat;
    HostFileDamage damage;
    std::unique_ptr<CPSet> set = ReadParameterSet(params, damage, nullptr, &frame.m_parts.run.m_kept);
    if (set == nullptr) {
        ReportHostFileDamage(damage);
        plat::MessageBoxId(IDS_TRANSFER_PARFILE_NOT_READ);
    }
    return set;
}

// The converted display written into the parameter set just read, and the
// file written whole. Failures show their message.
Written WriteDisplay(CDisplayTransfer& frame, CPSet& set, CPListWHead& list)
{
    std::vector<const CUserCharSet*> charSets;
    for (const int number : {CUserCharSet::kBackgroundSet, CUserCharSet::kSymbolSet}) {
        if (const CUserCharSet* charSet = frame.m_codes.FindUserCharSet(number))
            charSets.push_back(charSet);
    }
    transfer::WriteUserCharSets(set, charSets);
    const Written written = WritePages(frame, set, list);

    CPar::SetToolInfo(transfer::kToolName, transfer::kToolVersion, &GetToolTimeStamp, csErrorFileName);
    try {
        set.WritePcSet(frame.m_env.m_strParFilePath, ParFileModeForFormat(frame.m_env.m_nParFileFormat));
    } catch (const std::exception& e) {
        // The host's reason below: the file and what stood in the way.
        plat::MessageService::Instance().Show(
            {IDS_PARFILE_NOT_WRITTEN, plat::LoadResString(IDS_PARFILE_NOT_WRITTEN) + "\n" + e.what()});
        return Written::Nothing;
    }
    return written;
}

// Tells the host the device holds the display, then frees the device and
// gives the host time to take it. False where the host could not be told.
bool HandOverToHost(HostLock& lock, const CDeviceEnvironment& env, const CDeviceRun& run)
{
    if (!transfer::TellHostExported(run.m_pCommandLink, env.m_strExeDir, env.m_nOperatingLevel)) {
        plat::MessageBoxId(IDS_HOST_NOT_TOLD);
        return false;
    }
    lock.Release();
    transfer::PauseAfterExport(run.m_pause);
    return true;
}

} // namespace

bool CDisplayTransfer::ExportToDevice()
{
    if (!IsDocModified(*this))
        return true;
    const plat::WaitCursor wait;
    HostLock lock(m_env.m_strExeDir, IDS_TRANSFER_DEVICE_BUSY, IDS_TRANSFER_DEVICE_UNLOCKABLE);
    if (!lock.IsHeld())
        return false;
    if (!m_env.HasDeviceCells()) {
        plat::MessageBoxId(IDS_CELLS_NOT_8X8);
        return false;
    }

    Written written = Written::Nothing;
    {
        const DeviceBusyScope busy(m_parts.run.m_bDeviceBusy);
        const CodeBuffers buffers(m_parts);
        const std::unique_ptr<CPSet> set = ReadDevice(*this);
        if (set == nullptr)
            return false;
        CPListWHead* list = CDisplayLoader::FindDisplayList(*set, m_env.m_nOperatingLevel);
        if (list == nullptr) {
            plat::MessageBoxId(IDS_TRANSFER_NO_DISPLAY_LIST);
            return false;
        }
        // Another editor, or the host, may have written the sets and the
        // other displays since the load: the display is converted against
        // what the file holds now, and the sets then are what was written.
        m_codes.m_arrUserCharSets = ReadUserCharSets(*set, list);
        const int converted = [this] {
            const TextsOutOfTiles texts(m_pages);
            return CCodeConverter(m_parts).ConvertGraphicsToCodes(false);
        }();
        if (converted != 0) {
            if (m_codes.m_nFreeCodes < 0) {
                plat::MessageBoxId(IDS_CONVERSION_FAILED);
                m_codes.m_bFreeCodesWarned = true;
            }
            return false;
        }
        CDOLinks(m_parts).ReadDOList();
        written = WriteDisplay(*this, *set, *list);
    }
    // Only a display that reached the device whole counts as saved.
    if (written != Written::AllObjects)
        return false;
    // The device file holds the whole display now: it is saved even when
    // the host cannot be told, or the next level switch would ask again.
    m_pages.MarkSaved();
    HandOverToHost(lock, m_env, m_parts.run);
    return true;
}

bool CDisplayTransfer::OnExportToDevice()
{
    const bool modified = IsDocModified(*this);
    if (!ExportToDevice())
        return false;
    if (modified)
        return true;
    // Nothing changed since the device got this display: the host may take it again.
    HostLock lock(m_env.m_strExeDir, IDS_TRANSFER_DEVICE_BUSY, IDS_TRANSFER_DEVICE_UNLOCKABLE);
    if (!lock.IsHeld())
        return false;
    return HandOverToHost(lock, m_env, m_parts.run);
}
