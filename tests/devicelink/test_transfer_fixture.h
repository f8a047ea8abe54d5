/*
 * Drives an editor against a device folder on disk and looks at the outcome from the host's side.
 * The Transfer constructor opens the command link, replaces the pause and loads level 1, so a test
 * body starts with a loaded display. A test then changes the pages, or the file through EditSet or
 * FillSet200ForLevel3, runs the export and compares: ReadFile and Dump for the file, Pages for the
 * display, Sent for the command, LockFree for the lock. The file helpers read the disk anew on
 * each call, so they see what was really written.
 */
#pragma once
// A copy of the sample device with its level 1 display loaded, for the tests
// of the transfer: what the editor sent the host, whether the host lock is
// free, and ways to make the device's files fail.
#include "devicelink/displayloader.h"
#include "devicelink/hostcommandlink.h"
#include "devicelink/transfersteps.h"
#include "devicelink/usercharset_read.h"
#include "hostapi/displayrecords.h"
#include "hostapi/hostparams.h"
#include "hostapi/parset.h"
#include "hostsim/parsetdump.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "tests/devicelink/devicehostfixture.h"
#include "tests/support/filesizelimit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace transfertest {

inline constexpr int IDS_OBJECTS_NOT_TRANSFERRED = 3111;

inline std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, with no error of its own.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The device as another editor could leave it: set 200 at its 255 patterns,
// every one of them in the runs of level 3's stored background.
inline void FillSet200ForLevel3(const std::filesystem::path& parFile)
{
    CPSet set;
    set.ReadPcSet(parFile, ParFileMode::Byte);
    const std::vector<std::unique_ptr<CUserCharSet>> sets = ReadUserCharSets(set);
    CUserCharSet& set200 = *sets[0];
    // The set is full at 255 patterns, so n stays below 256 and the second byte differs in each
    // pattern added here.
    for (int n = 0; !set200.IsFull(); ++n)
        set200.AddPattern(CCharPattern({0x5A, static_cast<std::uint8_t>(n), 0, 0, 0, 0, 0, 0x81}));
    const CUserCharSet* written[] = {sets[0].get(), sets[1].get()};
    transfer::WriteUserCharSets(set, written);
    CPListWHead* list = CDisplayLoader::FindDisplayList(set, 3);
    auto* background = list != nullptr ? dynamic_cast<CBP_Background*>(list->GetChild(1)) : nullptr;
    // A failed check returns from this function alone, before the write: the file keeps its old
    // content and the caller goes on.
    ASSERT_NE(background, nullptr);
    std::vector<int> runs;
    // One row per code: code 4 becomes 5 followed by the 0 that ends the row.
    for (int code = 0; code < set200.GetPatternCount(); ++code) {
        runs.push_back(code + 1);
        runs.push_back(0);
    }
    background->SetRuns(runs);
    set.WritePcSet(parFile, ParFileMode::Byte);
}

// Holds the host's device lock as another process would: flock locks belong
// to an open file.
class ForeignLock
{
  public:
    explicit ForeignLock(const std::filesystem::path& file)
        : m_fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // LOCK_NB makes a lock held elsewhere show as m_held false instead of blocking the test.
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the descriptor gives the lock up, which is why the class is not copyable: a copy
    // would close the same descriptor again.
    ~ForeignLock() { ::close(m_fd); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    bool IsHeld() const { return m_held; }

  private:
    int m_fd;
    bool m_held = false;
};

// What one object shows and where, for comparing a display with its reload.
struct ObjectState
{
    std::uint16_t kind;
    plat::Rect rect;
    std::uint32_t link;
    std::uint16_t option;
    std::uint32_t param1;
    std::uint32_t param2;
    std::uint16_t startFlag;
    std::string text;
    std::vector<plat::MonoBitmap> states;
    bool operator==(const ObjectState&) const = default;
};

struct PageState
{
    plat::MonoBitmap background;
    std::vector<ObjectState> objects;
    bool operator==(const PageState&) const = default;
};

inline std::vector<PageState> Pages(const CPageList& view)
{
    // Bitmaps and texts are copied by value, so the result can be kept across a reload and
    // compared with the pages loaded then.
    std::vector<PageState> pages;
    for (int p = 0; p < view.GetPageCount(); ++p) {
        const CDisplayPage& page = *view.GetPage(p);
        PageState state{*page.GetBackground(), {}};
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            const CQuObject& o = *page.GetObjectAt(i);
            // The values are positional and must follow the member order of ObjectState.
            ObjectState object{o.GetKind(),      o.GetRect(),   o.GetLink(),
                               o.GetOption(),    o.GetParam1(), o.GetParam2(),
                               o.GetStartFlag(), o.GetText(),   {}};
            for (unsigned k = 0; k < 4; ++k) {
                if (const plat::MonoBitmap* bitmap = o.GetStateBitmap(k))
                    object.states.push_back(*bitmap);
            }
            state.objects.push_back(std::move(object));
        }
        pages.push_back(std::move(state));
    }
    return pages;
}

using detest::FileSizeLimit;

class Transfer : public devtest::DeviceHostTest
{
  protected:
    Transfer()
    {
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(57344, "Zurazer Arivir");
        strings.Set(3135, "Level 3");
        strings.Set(3136, "Level 1");
        strings.Set(IDS_OBJECTS_NOT_TRANSFERRED, "%d objects were not transferred.");
        // The hook counts pauses instead of waiting, and checks that each asks for three seconds.
        Frame().m_run.m_pause = [this](std::chrono::milliseconds pause) {
            EXPECT_EQ(pause, std::chrono::milliseconds(3000));
            ++m_pauses;
        };
        // EXPECT, because GoogleTest's ASSERT macros cannot be used in a constructor; the fatal
        // check for the loaded display sits in Load(), which returns void.
        EXPECT_TRUE(commandLink.Open());
        Frame().m_run.m_pCommandLink = &commandLink;
        Load();
    }

    void Load()
    {
        edit.ResetPages();
        Frame().LoadDisplay(1);
        ASSERT_TRUE(Frame().m_env.m_bDisplayLoaded);
    }
    void Modify() { edit.Pages().SetDocModified(); }
    bool Modified() const { return edit.Pages().IsDocModified(); }
    CDisplayPage& Page(int i) { return *edit.Pages().GetPage(i); }

    std::filesystem::path ParFile() const { return Host() / "device.dps"; }
    std::string Dump() const
    {
        CPSet set;
        set.ReadPcSet(ParFile(), ParFileMode::Byte);
        return hostsim::DumpParSet(set);
    }
    void EditSet(const std::function<void(CPSet&)>& change) const
    {
        CPSet set;
        set.ReadPcSet(ParFile(), ParFileMode::Byte);
        change(set);
        set.WritePcSet(ParFile(), ParFileMode::Byte);
    }
    // The command the editor left for the host, taken out of the channel.
    std::string Sent() const
    {
        VIZUrizezeZodaveRez host;
        std::string text;
        // The result of the read is dropped, so text starts empty and is all a test has to judge
        // by.
        host.ReadCommand(kExeDir, text, 1);
        return text;
    }
    bool ResponseSignalled() const { return commandLink.m_evtResponse.IsSet(); }
    // The temporary takes the lock without waiting and lets go of it when the statement ends, so
    // asking does not leave the device locked.
    bool LockFree() const { return ForeignLock(Host() / "device.lock").IsHeld(); }

    int m_pauses = 0;
    CHostCommandLink commandLink;
};

} // namespace transfertest
