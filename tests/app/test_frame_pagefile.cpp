// The page file commands of the running frame: Export Page then Import Page
// take a page through a file by the menu's own actions, with the file dialog
// answered by the test, and a cancelled dialog changes nothing. The menu's
// New counts as a change only when it replaced the display.
#include "editview/view/viewedit.h"
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "res/resourceids.h"
#include "tests/app/framefixture.h"
#include "tests/model/test_quobject_support.h"
#include "tests/support/filesizelimit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSplitter>

#include <fstream>
#include <iterator>
#include <optional>

namespace {

class FramePageFile : public frametest::FrameTest
{
  protected:
    FramePageFile()
    {
        WriteConfig("StartImport 0\n");
        frame = MakeFrame();
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        frame->OnNewDocument();
        frame->m_askPageFile = [this](CMainFrame::PageFileDialog kind, const std::filesystem::path& folder) {
            asked.emplace_back(kind, folder);
            return answer;
        };
    }

    CPageList& Pages() const { return frame->m_doc.GetPages(); }
    CDisplayPage& Page() const { return *Pages().GetCurrentPage(); }
    void Trigger(int id) const
    {
        QAction* action = frame->CommandAction(id);
        ASSERT_NE(action, nullptr);
        frame->UpdateCommandUI();
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    std::unique_ptr<CMainFrame> frame;
    std::vector<std::pair<CMainFrame::PageFileDialog, std::filesystem::path>> asked;
    std::optional<std::filesystem::path> answer;
};

} // namespace

TEST_F(FramePageFile, ExportThenImportTakesThePageThroughAFile)
{
    auto symbol = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{16, 16, 32, 32});
    symbol->SetStateBitmap(0, std::make_unique<plat::MonoBitmap>(16, 16));
    symbol->GetStateBitmap(0)->SetPixel(3, 4, false);
    Page().AddObject(std::move(symbol));
    Page().GetBackground()->SetPixel(100, 40, false);
    const CDisplayPage exported(Page());

    const std::filesystem::path file = Host().parent_path() / "pages" / "one.vpl";
    std::filesystem::create_directories(file.parent_path());
    answer = file;
    Trigger(2058);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(Pages().IsDocModified()) << "an export leaves the document as it is";

    // The page changes; the import brings the exported one back.
    Page().RemoveObject(2);
    Page().GetBackground()->SetPixel(100, 40, true);
    Trigger(2057);
    EXPECT_TRUE(messages->shown.empty());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, CMainFrame::PageFileDialog::Save);
    EXPECT_EQ(asked[1].first, CMainFrame::PageFileDialog::Open);
    EXPECT_EQ(asked[1].second, file.parent_path()) << "the dialog opens where the last file went";
    EXPECT_TRUE(Pages().IsDocModified());
    EXPECT_EQ(*Page().GetBackground(), *exported.GetBackground());
    ASSERT_EQ(Page().GetObjectCount(), 3);
    for (int i = 0; i < 3; ++i)
        detest::ExpectSameRecord(*Page().GetObjectAt(i), *exported.GetObjectAt(i));

    // Written again, the page gives the same bytes.
    const std::filesystem::path again = file.parent_path() / "two.vpl";
    answer = again;
    Trigger(2058);
    std::ifstream a(file, std::ios::binary);
    std::ifstream b(again, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(FramePageFile, CancelledImportChangesNothingAndGivesTheGalleryTheFocus)
{
    answer.reset();
    const int objects = Page().GetObjectCount();
    Trigger(2057);
    QApplication::processEvents();
    EXPECT_EQ(Page().GetObjectCount(), objects);
    EXPECT_FALSE(Pages().IsDocModified());
    EXPECT_TRUE(Pages().GetUndoCount() == 0);
    EXPECT_TRUE(messages->shown.empty());
    QWidget* gallery = static_cast<QSplitter*>(frame->centralWidget())->widget(0);
    EXPECT_TRUE(gallery->hasFocus() || QApplication::focusWidget() == gallery);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].second, std::filesystem::path(frame->m_settings.m_strTemplatesDir))
        << "the first dialog opens in the templates folder";
}

// Without a device display, the question before a changed display is
// dropped offers the page export; the file written is the current page.
TEST_F(FramePageFile, ChangedDisplayWithoutDeviceDisplayOffersThePageExport)
{
    ASSERT_FALSE(frame->m_env.m_bDisplayLoaded);
    Pages().SetDocModified();
    answer = Host().parent_path() / "kept.vpl";
    messages->answers = {plat::MsgAnswer::Yes};
    Trigger(57600);
    EXPECT_TRUE(std::filesystem::exists(*answer));
    EXPECT_TRUE(Pages().IsDocModified()) << "the menu's new display counts as changed";
    ASSERT_EQ(ShownIds(), std::vector<int>{IDS_SAVE_UNLOADED_QUERY});

    Pages().SetDocModified();
    messages->answers = {plat::MsgAnswer::Cancel};
    Trigger(57600);
    EXPECT_TRUE(Pages().IsDocModified()) << "Cancel keeps the display";
}

// The menu's new display counts as changed; the new document that the
// settings dialog and a level switch start through the same path does not.
TEST_F(FramePageFile, MenuNewMarksTheDisplayChangedAndOnlyIt)
{
    ASSERT_FALSE(Pages().IsDocModified());
    frame->OnFileNew();
    EXPECT_FALSE(Pages().IsDocModified());
    Trigger(57600);
    EXPECT_TRUE(Pages().IsDocModified());
    EXPECT_TRUE(messages->shown.empty()) << "an unchanged display is dropped without a question";
}

// A New that keeps the display changes nothing: after a Cancel, or a Yes
// whose transfer fails, the undo back to the saved page leaves nothing to
// save.
TEST_F(FramePageFile, ANewThatKeepsTheDisplayIsNoChange)
{
    frame->m_session.m_run.m_pause = [](std::chrono::milliseconds) {};
    frame->LoadDisplay(1);
    ASSERT_TRUE(frame->m_env.m_bDisplayLoaded);
    struct Case
    {
        const char* name;
        plat::MsgAnswer answer;
        bool fullDisk;
    };
    for (const Case& c : {Case{"cancelled", plat::MsgAnswer::Cancel, false},
                          Case{"failed transfer", plat::MsgAnswer::Yes, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Pages().IsDocModified());
        const int pages = Pages().GetPageCount();
        {
            CPageTransaction edit(Pages(), frame->m_settings.m_nUndoLevels);
            Page().GetBackground()->SetPixel(100, 40, !Page().GetBackground()->GetPixel(100, 40));
            edit.Commit();
        }
        messages->shown.clear();
        messages->answers = {c.answer};
        {
            std::optional<detest::FileSizeLimit> fullDisk;
            if (c.fullDisk)
                fullDisk.emplace(16);
            Trigger(57600);
        }
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->shown.front().stringId, IDS_SAVE_DISPLAY_QUERY);
        EXPECT_EQ(Pages().GetPageCount(), pages) << "the display is kept";
        Trigger(57643);
        EXPECT_FALSE(Pages().IsDocModified());
    }
}
