// Sessions without a window: two devices, each with its own document, side
// by side in one process, loaded and transferred independently.
#include "app/editorsession.h"
#include "devicelink/hostevents.h"
#include "devicelink/transfersteps.h"
#include "hostapi/evprogressinfo.h"
#include "hostapi/parset.h"
#include "hostsim/parsetdump.h"
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/scopedrecorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    TwoSessions() : m_oldPause(transfer::SetPause([](std::chrono::milliseconds) {}))
    {
        for (const char* device : {"a", "b"})
            fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "host", Host(device), fs::copy_options::recursive);
        EXPECT_TRUE(OpenHostEvents());
    }
    ~TwoSessions() override
    {
        CloseHostEvents();
        transfer::SetPause(std::move(m_oldPause));
    }

    fs::path Host(const std::string& device) const { return fs::path(m_temp.path().toStdString()) / device; }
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
    transfer::Pause m_oldPause;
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
