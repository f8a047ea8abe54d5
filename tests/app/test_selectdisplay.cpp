// Choosing a level: the host's request, the user's commands and the save
// query that guards an edited display; and the host's link update, after
// which that query offers the transfer.
#include "app/mainframe.h"
#include "app/settingsdlg.h"
#include "devicelink/transfersteps.h"
#include "devicelink/usercharset.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/format.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"
#include "tests/devicelink/test_transfer_fixture.h"

#include <QCoreApplication>
#include <QSpinBox>

namespace {

class SelectDisplay : public devtest::DeviceHostTest
{
  protected:
    SelectDisplay()
    {
        frame.m_session.m_run.m_pause = [](std::chrono::milliseconds) {};
        frame.m_env.m_strExeDir = kExeDir;
        EXPECT_TRUE(frame.ReadDeviceParameters());
        // A Yes to the save query transfers, and a transfer tells the host.
        EXPECT_TRUE(commandLink.Open());
        frame.m_session.m_run.m_pCommandLink = &commandLink;
    }
    CMainFrame& Frame() { return frame; }
    CPageList& Pages() { return frame.m_doc.GetPages(); }

    // The level 1 display loaded and then edited.
    void LoadLevel1AndEdit()
    {
        Frame().OnSelectDisplay1();
        ASSERT_TRUE(Frame().m_env.m_bDisplayLoaded);
        ASSERT_EQ(Frame().m_env.m_nOperatingLevel, 1);
        Pages().SetDocModified();
        Messages()->shown.clear();
    }

    CHostCommandLink commandLink;
    CMainFrame frame;
};

TEST_F(SelectDisplay, HostRequestLoadsAnotherLevelOnlyOnce)
{
    Frame().m_env.m_nOperatingLevel = 1;
    Frame().SelectDisplay(1); // the current level: nothing at all
    EXPECT_FALSE(Frame().m_env.m_bDisplayLoaded);
    Frame().SelectDisplay(2); // no such level
    EXPECT_FALSE(Frame().m_env.m_bDisplayLoaded);

    Frame().SelectDisplay(3);
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
    EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 3);
    EXPECT_TRUE(Frame().OnUpdateSelectDisplay3());
    EXPECT_FALSE(Frame().OnUpdateSelectDisplay1());
    // The sample's every link is routed: not a word.
    EXPECT_TRUE(ShownIds().empty());
}

// A link that the level does not route is named once, in one message.
TEST_F(SelectDisplay, ALinkTheLevelDoesNotRouteIsNamedOnce)
{
    UseUnroutedLinks();
    EXPECT_TRUE(Frame().ReadDeviceParameters());
    Frame().m_env.m_nOperatingLevel = 1;
    Frame().SelectDisplay(3);
    EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 3);
    EXPECT_EQ(ShownIds(), std::vector<int>{IDS_LINKS_REMOVED});
}

// A level that cannot be loaded leaves the display, the level and the loaded
// flag as they were, so an edit and a transfer afterwards cannot send an empty
// display to the device.
TEST_F(SelectDisplay, ALevelThatCannotBeLoadedLeavesEverythingAsItWas)
{
    LoadLevel1AndEdit();
    CDisplayPage& page = *Pages().GetPage(0);
    const int pages = Pages().GetPageCount();
    const int objects = page.GetObjectCount();
    const std::string before = transfertest::ReadFile(Host() / "device.dps");
    {
        const transfertest::ForeignLock lock(Host() / "device.lock");
        ASSERT_TRUE(lock.IsHeld());
        Messages()->answers = {plat::MsgAnswer::No};
        Frame().SelectDisplay(3);
    }
    EXPECT_EQ(ShownIds(), (std::vector<int>{IDS_SAVE_DISPLAY_QUERY, IDS_LOAD_DEVICE_BUSY}));
    EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 1);
    EXPECT_EQ(Frame().m_session.GetChosenLevel(), 1);
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
    EXPECT_EQ(Pages().GetPageCount(), pages);
    EXPECT_EQ(Pages().GetPage(0), &page);
    EXPECT_EQ(page.GetObjectCount(), objects);

    // The transfer sends the same pages back, not an empty display.
    auto records = [](const std::string& file, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = file.find(what); at != std::string::npos; at = file.find(what, at + 1))
            ++n;
        return n;
    };
    Pages().SetDocModified();
    ASSERT_TRUE(Frame().ExportToDevice());
    const std::string after = transfertest::ReadFile(Host() / "device.dps");
    for (const char* record : {"@background", "@pos", "@symbol"})
        EXPECT_EQ(records(after, record), records(before, record)) << record;
}

TEST_F(SelectDisplay, SaveQueryAnswersDecideWhatHappens)
{
    struct Case
    {
        plat::MsgAnswer answer;
        int levelAfter;
        bool stillModified;
    };
    for (const Case& c : {Case{plat::MsgAnswer::Cancel, 1, true}, Case{plat::MsgAnswer::No, 3, false},
                          Case{plat::MsgAnswer::Yes, 3, false}}) {
        LoadLevel1AndEdit();
        Messages()->answers = {c.answer};
        Frame().SelectDisplay(3);
        EXPECT_EQ(ShownIds().front(), IDS_SAVE_DISPLAY_QUERY);
        EXPECT_EQ(Frame().m_env.m_nOperatingLevel, c.levelAfter);
        EXPECT_EQ(Pages().IsDocModified(), c.stillModified);
    }
}

// The transfer saved the display, with or without a host to tell: the
// level switch after it asks nothing, by the user's command or the host's.
TEST_F(SelectDisplay, ALevelSwitchRightAfterATransferAsksNothing)
{
    for (const bool hostListens : {true, false}) {
        for (const bool byHost : {false, true}) {
            SCOPED_TRACE(testing::Message() << "host listens " << hostListens << ", by host " << byHost);
            if (!hostListens)
                commandLink.Close();
            LoadLevel1AndEdit();
            Frame().OnExportToDevice();
            Messages()->shown.clear();
            if (byHost)
                Frame().SelectDisplay(3);
            else
                Frame().OnSelectDisplay3();
            EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 3);
            for (const int id : ShownIds())
                EXPECT_NE(id, IDS_SAVE_DISPLAY_QUERY);
        }
    }
}

// A transfer that runs out of free codes tells it; the free-codes pane,
// updated after it, does not tell it again.
TEST_F(SelectDisplay, AShortageOfCodesIsToldOnceByTheTransfer)
{
    LoadLevel1AndEdit();
    // Every code is one that the other level's display uses.
    transfertest::FillSet200ForLevel3(Host() / "device.dps");
    Pages().GetPage(2)->GetBackground()->SetPixel(3, 30, false);
    EXPECT_FALSE(Frame().ExportToDevice());
    Frame().m_bInitialized = true;
    for (int update = 0; update < 3; ++update) {
        plat::CmdUI ui;
        Frame().OnUpdateFreeCodesPane(ui);
        QCoreApplication::processEvents();
    }
    Frame().m_bInitialized = false;
    EXPECT_EQ(ShownIds(), std::vector<int>{IDS_CONVERSION_FAILED});
}

TEST_F(SelectDisplay, FrameMessagesSelectTheirLevelWhenTheQueueRuns)
{
    Frame().PostFrameMessage(CMainFrame::WM_SELECT_DISPLAY3);
    EXPECT_FALSE(Frame().m_env.m_bDisplayLoaded);
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 3);
    Frame().PostFrameMessage(CMainFrame::WM_SELECT_DISPLAY1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame().m_env.m_nOperatingLevel, 1);
    EXPECT_TRUE(Frame().m_env.m_bDisplayLoaded);
}

TEST_F(SelectDisplay, HostCloseKeepsTheWindowWhenTheSaveQueryIsCancelled)
{
    LoadLevel1AndEdit();
    Messages()->answers = {plat::MsgAnswer::Cancel};
    Frame().OnHostClose();
    EXPECT_EQ(ShownIds(), std::vector<int>{IDS_SAVE_DISPLAY_QUERY});
    EXPECT_TRUE(Pages().IsDocModified());
}

TEST_F(SelectDisplay, CellsOtherThanEightRefuseTheLoad)
{
    Frame().m_env.m_geometry.charWidth = 16;
    Frame().OnSelectDisplay3();
    EXPECT_FALSE(Frame().m_env.m_bDisplayLoaded);
    EXPECT_EQ(ShownIds(), std::vector<int>{IDS_CELLS_NOT_8X8});
}

// A new cell size in the settings: the edited display goes to the device in
// the geometry it was drawn in, and only then is the new one taken.
TEST_F(SelectDisplay, ANewCellSizeTransfersTheEditedDisplayBeforeItIsTaken)
{
    LoadLevel1AndEdit();
    CSettingsDlg settings(Frame());
    auto* cellWidth = settings.findChild<QSpinBox*>(QString::number(IDC_CHAR_WIDTH));
    ASSERT_NE(cellWidth, nullptr);
    cellWidth->setValue(6);
    Messages()->answers = {plat::MsgAnswer::Yes, plat::MsgAnswer::Yes};
    settings.accept();
    EXPECT_EQ(ShownIds(), (std::vector<int>{IDS_NEW_GEOMETRY, IDS_SAVE_DISPLAY_QUERY}));
    EXPECT_EQ(settings.result(), QDialog::Accepted);
    EXPECT_FALSE(Pages().IsDocModified());
    EXPECT_EQ(Frame().m_env.m_geometry.charWidth, 6);
    EXPECT_EQ(Frame().m_env.m_docGeometry.charWidth, 6);
}

} // namespace

// The host routes a linked data object away and asks for the link update:
// the link goes, named as a load names it, and the display counts as
// changed, so that the host's close offers the transfer, which writes no
// link there.
TEST_F(SelectDisplay, TheHostsLinkUpdateNamesWhatItRemovedAndTheCloseTransfersIt)
{
    constexpr std::uint32_t kAddress = 0x0202;
    const auto linksInDevice = [this] {
        CPSet set;
        set.ReadPcSet(Host() / "device.dps", ParFileMode::Byte);
        const std::string dump = hostsim::DumpParSet(set, 1);
        const std::string link = " link 0x0202";
        std::size_t n = 0;
        for (std::size_t at = dump.find(link); at != std::string::npos; at = dump.find(link, at + 1))
            ++n;
        return n;
    };
    plat::StringTable::Run().Set(IDS_LINKS_REMOVED, "Removed:\n%s");
    plat::StringTable::Run().Set(IDS_REMOVED_LINK_LINE, "Page %d, row %d, column %d: data object %s");
    Frame().OnSelectDisplay1();
    ASSERT_FALSE(Pages().IsDocModified());
    ASSERT_EQ(linksInDevice(), 1u);
    std::string line;
    for (int p = 0; p < Pages().GetPageCount(); ++p)
        for (int i = 0; i < Pages().GetPage(p)->GetObjectCount(); ++i)
            if (const CQuObject& object = *Pages().GetPage(p)->GetObjectAt(i); object.GetLink() == kAddress)
                line = plat::Format("Page %d, row %d, column %d: data object 0x0202", p + 1,
                                    object.GetRect().top / 8 + 1, object.GetRect().left / 8 + 1);
    ASSERT_FALSE(line.empty());

    std::vector<hostsim::DoEntry> entries = SampleDOs();
    for (hostsim::DoEntry& entry : entries)
        if (entry.level == 1 && entry.objAdr == kAddress)
            entry.routed[0] = false;
    WriteDOs(entries);
    Messages()->shown.clear();
    ASSERT_TRUE(Frame().UpdateLinks());
    ASSERT_EQ(ShownIds(), std::vector<int>{IDS_LINKS_REMOVED});
    EXPECT_NE(Messages()->shown[0].text.find(line), std::string::npos) << Messages()->shown[0].text;
    EXPECT_TRUE(Pages().IsDocModified());

    Messages()->shown.clear();
    Messages()->answers = {plat::MsgAnswer::Yes};
    Frame().OnHostClose();
    ASSERT_FALSE(ShownIds().empty());
    EXPECT_EQ(ShownIds().front(), IDS_SAVE_DISPLAY_QUERY);
    EXPECT_FALSE(Pages().IsDocModified());
    EXPECT_EQ(linksInDevice(), 0u);
}
