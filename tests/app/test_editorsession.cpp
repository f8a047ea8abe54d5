// Sessions without a window: two devices, each with its own document, side
// by side in one process, loaded and transferred independently.
#include "app/editorsession.h"
#include "devicelink/deviceenv.h"
#include "devicelink/hostcommandlink.h"
#include "devicelink/transfersteps.h"
#include "hostapi/evprogressinfo.h"
#include "hostapi/parset.h"
#include "hostsim/parsetdump.h"
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "platform/filestamp.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/scopedrecorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each session names its own host folder, so none may be set for the process.
class ScopedUnset
{
  public:
    explicit ScopedUnset(const char* name) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::unsetenv(name);
    }
    ~ScopedUnset()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
    }
    ScopedUnset(const ScopedUnset&) = delete;
    ScopedUnset& operator=(const ScopedUnset&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class TwoSessions : public testing::Test
{
  protected:
    TwoSessions()
    {
        for (const char* device : {"a", "b"})
            fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "host", Host(device), fs::copy_options::recursive);
        // Each device's host listens on its own link; the first one's is in
        // the folder the channels use.
        EXPECT_TRUE(m_firstLink.Open());
        const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(m_temp.path().toStdString() + "/ipc-b");
        EXPECT_TRUE(dir && m_secondLink.Open(*dir));
    }

    fs::path Host(const std::string& device) const { return fs::path(m_temp.path().toStdString()) / device; }
    CHostCommandLink& Link(const std::string& device) { return device == "a" ? m_firstLink : m_secondLink; }
    std::string Dump(const std::string& device) const
    {
        CPSet set;
        set.ReadPcSet(Host(device) / "device.dps", ParFileMode::Byte);
        return hostsim::DumpParSet(set);
    }
    // A session on the device's host folder with the device read and level loaded.
    void Open(CEditorSession& session, const std::string& device, int level)
    {
        session.m_env.m_strExeDir = Host(device).string();
        session.m_run.m_pause = [](std::chrono::milliseconds) {};
        session.m_run.m_pCommandLink = &Link(device);
        CEVProgressInfo progress;
        ASSERT_TRUE(session.ReadDeviceParameters(progress));
        session.m_doc.OnNewDocument({});
        ASSERT_EQ(session.LoadDisplay(level).result, CDisplayLoader::Result::Loaded);
        ASSERT_EQ(session.m_env.m_nOperatingLevel, level);
    }

    detest::ScopedMessageRecorder messages;

  private:
    QTemporaryDir m_temp;
    ScopedUnset m_host{"DISPLAYEDITOR_HOST_DIR"};
    hosttest::ScopedEnv m_ipc{"DISPLAYEDITOR_IPC_DIR", m_temp.path().toStdString() + "/ipc"};
    CHostCommandLink m_firstLink;
    CHostCommandLink m_secondLink;
};

TEST_F(TwoSessions, EachLoadsAndTransfersItsOwnDeviceAndDocument)
{
    CEditorSession first;
    CEditorSession second;
    Open(first, "a", 1);
    Open(second, "b", 3);
    CPageList& firstPages = first.m_doc.GetPages();
    CPageList& secondPages = second.m_doc.GetPages();
    // Every page and object belongs to its own session's device.
    for (const CPageList* pages : {&firstPages, &secondPages}) {
        const CDeviceEnvironment* env = pages == &firstPages ? &first.m_env : &second.m_env;
        for (int p = 0; p < pages->GetPageCount(); ++p) {
            EXPECT_EQ(pages->GetPage(p)->GetContext().m_pEnv, env);
            EXPECT_EQ(pages->GetPage(p)->GetObjectAt(0)->m_context.m_pEnv, env);
        }
    }
    const int firstPageCount = firstPages.GetPageCount();
    const int secondPageCount = secondPages.GetPageCount();
    const int firstObjects = firstPages.GetPage(0)->GetObjectCount();
    ASSERT_GT(firstObjects, 2);
    const std::string untouchedB = Dump("b");

    // One edit each: an object less on the first device, a page more on the second.
    firstPages.GetPage(0)->RemoveObject(firstObjects - 1);
    firstPages.SetDocModified();
    CPageTransaction change(secondPages);
    secondPages.InsertPage(secondPages.GetCurrentPageIndex() + 1);
    change.Commit();
    ASSERT_EQ(secondPages.GetPageCount(), secondPageCount + 1);
    EXPECT_TRUE(first.ExportToDevice());
    EXPECT_EQ(Dump("b"), untouchedB) << "the first transfer went to its own device only";
    EXPECT_TRUE(second.ExportToDevice());
    EXPECT_FALSE(firstPages.IsDocModified());
    EXPECT_FALSE(secondPages.IsDocModified());

    // Loaded again, each device shows its own edit and nothing of the other's.
    first.m_doc.OnNewDocument({});
    second.m_doc.OnNewDocument({});
    ASSERT_EQ(first.LoadDisplay(-1).result, CDisplayLoader::Result::Loaded);
    ASSERT_EQ(second.LoadDisplay(-1).result, CDisplayLoader::Result::Loaded);
    EXPECT_EQ(first.m_env.m_nOperatingLevel, 1);
    EXPECT_EQ(second.m_env.m_nOperatingLevel, 3);
    EXPECT_EQ(firstPages.GetPageCount(), firstPageCount);
    EXPECT_EQ(firstPages.GetPage(0)->GetObjectCount(), firstObjects - 1);
    EXPECT_EQ(secondPages.GetPageCount(), secondPageCount + 1);
    EXPECT_NE(Dump("a"), Dump("b"));
}

// The label of the set the session keeps for its next read, or "" when it
// keeps none; label, when given, marks the kept set first. The set stays kept.
std::string PeekKept(CEditorSession& session, const std::string& label = {})
{
    EditorParameters params;
    params.parFilePath = session.m_env.m_strParFilePath;
    params.parFileFormat = session.m_env.m_nParFileFormat;
    const std::optional<plat::FileStamp> stamp = plat::StampFile(params.parFilePath);
    std::unique_ptr<CPSet> set = session.m_run.m_kept.Take(params, stamp);
    if (set == nullptr)
        return {};
    if (!label.empty()) {
        EXPECT_TRUE(set->SetLabel(label));
    }
    std::string kept = set->GetLabel();
    session.m_run.m_kept.Keep(params, std::move(set), stamp);
    return kept;
}

// Each start-up keeps its set for its own session's load, and each transfer
// pauses for its own session's host only.
TEST_F(TwoSessions, EachStartsLoadsAndTransfersWithItsOwnKeptSet)
{
    // A file written just now is read anew, never kept.
    for (const char* device : {"a", "b"})
        fs::last_write_time(Host(device) / "device.dps",
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
    CEditorSession first;
    CEditorSession second;
    int firstPauses = 0;
    int secondPauses = 0;
    first.m_run.m_pause = [&firstPauses](std::chrono::milliseconds) { ++firstPauses; };
    second.m_run.m_pause = [&secondPauses](std::chrono::milliseconds) { ++secondPauses; };
    first.m_run.m_pCommandLink = &Link("a");
    second.m_run.m_pCommandLink = &Link("b");
    CEVProgressInfo progress;
    first.m_env.m_strExeDir = Host("a").string();
    second.m_env.m_strExeDir = Host("b").string();
    ASSERT_TRUE(first.ReadDeviceParameters(progress));
    ASSERT_TRUE(second.ReadDeviceParameters(progress));
    EXPECT_EQ(PeekKept(first, "a"), "a") << "the second start-up kept its set beside the first's";
    EXPECT_EQ(PeekKept(second, "b"), "b");

    first.m_doc.OnNewDocument({});
    ASSERT_EQ(first.LoadDisplay(1).result, CDisplayLoader::Result::Loaded);
    EXPECT_EQ(PeekKept(first), "") << "the load took its session's set";
    EXPECT_EQ(PeekKept(second), "b") << "and left the other session's";
    second.m_doc.OnNewDocument({});
    ASSERT_EQ(second.LoadDisplay(3).result, CDisplayLoader::Result::Loaded);
    EXPECT_EQ(PeekKept(second), "");

    const std::string untouchedB = Dump("b");
    CPageList& firstPages = first.m_doc.GetPages();
    firstPages.GetPage(0)->RemoveObject(firstPages.GetPage(0)->GetObjectCount() - 1);
    firstPages.SetDocModified();
    EXPECT_TRUE(first.ExportToDevice());
    EXPECT_EQ(Dump("b"), untouchedB);
    EXPECT_EQ(firstPauses, 1);
    EXPECT_EQ(secondPauses, 0);
    EXPECT_TRUE(Link("a").m_evtResponse.IsSet());
    EXPECT_FALSE(Link("b").m_evtResponse.IsSet()) << "the first transfer told the other session's host";
    CPageList& secondPages = second.m_doc.GetPages();
    secondPages.InsertPage(secondPages.GetPageCount());
    secondPages.SetDocModified();
    EXPECT_TRUE(second.ExportToDevice());
    EXPECT_EQ(firstPauses, 1);
    EXPECT_EQ(secondPauses, 1);
}

// A level that does not load leaves the level chosen before.
TEST_F(TwoSessions, ALevelLoadsOnlyForItsSession)
{
    CEditorSession first;
    CEditorSession second;
    Open(first, "a", 3);
    Open(second, "b", 1);
    EXPECT_EQ(first.GetChosenLevel(), 3);
    EXPECT_EQ(second.GetChosenLevel(), 1);
    fs::remove(Host("b") / "device.dps");
    first.m_doc.OnNewDocument({});
    second.m_doc.OnNewDocument({});
    EXPECT_EQ(first.LoadDisplay(1).result, CDisplayLoader::Result::Loaded);
    EXPECT_NE(second.LoadDisplay(3).result, CDisplayLoader::Result::Loaded);
    EXPECT_EQ(first.GetChosenLevel(), 1);
    EXPECT_EQ(second.GetChosenLevel(), 1);
    EXPECT_EQ(second.m_env.m_nOperatingLevel, 1);
}

} // namespace
