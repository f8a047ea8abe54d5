// The page list: insertion before, after and at the end, deletion, the
// current page, the limits of 99 pages and one, and the labels after each step.
#include "editview/view/viewedit.h"
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "tests/support/editfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using detest::EditFixture;

// Names the pages in the order they were made, so that a step can say which
// page went where.
class PageList : public ::testing::Test
{
  protected:
    // The reset leaves one page. Naming it here makes it "A" in every test of this fixture, before
    // any step can add another.
    PageList()
    {
        fixture.view->ResetPages();
        NameNewPages();
    }

    // Pages that are gone lose their names first: a new page may reuse the address.
    void NameNewPages()
    {
        std::map<const CDisplayPage*, std::string> current;
        // Known pages carry their letter over and unknown ones take the next, in page order. Two
        // pages made between two calls would therefore be lettered by position and not by age,
        // which is why the order is read after each step.
        for (int i = 0; i < view().GetPageCount(); ++i) {
            const CDisplayPage* page = view().GetPage(i);
            const auto known = names.find(page);
            current[page] =
                known != names.end() ? known->second : std::string(1, static_cast<char>('A' + made++));
        }
        names = std::move(current);
    }

    // "A B* C": the pages in order, the current one starred.
    std::string Order()
    {
        // The names must be refreshed before the loop, since looking up an unnamed page in the map
        // would quietly add an empty name.
        NameNewPages();
        std::string order;
        for (int i = 0; i < view().GetPageCount(); ++i) {
            order += (i ? " " : "") + names[view().GetPage(i)];
            if (i == view().GetPages().GetCurrentPageIndex())
                order += '*';
        }
        return order;
    }

    // Reads the label of each page back as text and joins them with bars. A label gives the page
    // number three places and the page count two, as in "  1/ 2".
    std::string Labels()
    {
        std::string labels;
        for (int i = 0; i < view().GetPageCount(); ++i)
            labels += (i ? "|" : "") + fixture.ReadText(*view().GetPage(i)->GetLabel());
        return labels;
    }

    CViewEdit& view() { return *fixture.view; }

    EditFixture fixture;
    std::map<const CDisplayPage*, std::string> names;
    int made = 0;
};

// One action with the state expected after it; what names the step in a failure message.
struct Step
{
    const char* what;
    std::function<void(CViewEdit&)> act;
    std::string order;
    std::string labels;
};

TEST_F(PageList, OperationsKeepOrderCurrentPageAndLabels)
{
    // The steps build on each other, so each row starts from the order the row above it left, and
    // moving or dropping one changes all that follow. An inserted page becomes current, and both
    // -1 and a position past the end append it. After a deletion the page that moves into the gap
    // is current, or the new last page if there is none: without F, G takes over, and without G, C
    // does.
    const std::vector<Step> steps = {
        {"after", [](CViewEdit& v) { v.OnInsertPageAfter(); }, "A B*", "  1/ 2|  2/ 2"},
        {"after", [](CViewEdit& v) { v.OnInsertPageAfter(); }, "A B C*", "  1/ 3|  2/ 3|  3/ 3"},
        {"first", [](CViewEdit& v) { v.GoToPage(0, true); }, "A* B C", "  1/ 3|  2/ 3|  3/ 3"},
        {"before 1 of 3", [](CViewEdit& v) { v.OnInsertPageBefore(); }, "D* A B C",
         "  1/ 4|  2/ 4|  3/ 4|  4/ 4"},
        {"next", [](CViewEdit& v) { v.OnNextPage(); }, "D A* B C", "  1/ 4|  2/ 4|  3/ 4|  4/ 4"},
        {"after 2 of 4", [](CViewEdit& v) { v.OnInsertPageAfter(); }, "D A E* B C",
         "  1/ 5|  2/ 5|  3/ 5|  4/ 5|  5/ 5"},
        {"at the end", [](CViewEdit& v) { v.InsertPage(-1); }, "D A E B C F*",
         "  1/ 6|  2/ 6|  3/ 6|  4/ 6|  5/ 6|  6/ 6"},
        {"beyond the end", [](CViewEdit& v) { v.InsertPage(40); }, "D A E B C F G*",
         "  1/ 7|  2/ 7|  3/ 7|  4/ 7|  5/ 7|  6/ 7|  7/ 7"},
        {"previous", [](CViewEdit& v) { v.OnPrevPageKey(); }, "D A E B C F* G",
         "  1/ 7|  2/ 7|  3/ 7|  4/ 7|  5/ 7|  6/ 7|  7/ 7"},
        {"delete last but one", [](CViewEdit& v) { v.OnDeletePage(); }, "D A E B C G*",
         "  1/ 6|  2/ 6|  3/ 6|  4/ 6|  5/ 6|  6/ 6"},
        {"delete the last", [](CViewEdit& v) { v.OnDeletePage(); }, "D A E B C*",
         "  1/ 5|  2/ 5|  3/ 5|  4/ 5|  5/ 5"},
        {"first",
         [](CViewEdit& v) {
             // With C current this first steps back to B, so the jump to page 0 starts from a page
             // in the middle.
             v.OnPrevPage();
             v.GoToPage(0, false);
         },
         "D* A E B C", "  1/ 5|  2/ 5|  3/ 5|  4/ 5|  5/ 5"},
        {"delete the first", [](CViewEdit& v) { v.OnDeletePage(); }, "A* E B C",
         "  1/ 4|  2/ 4|  3/ 4|  4/ 4"},
        {"previous at the first", [](CViewEdit& v) { v.OnPrevPage(); }, "A* E B C",
         "  1/ 4|  2/ 4|  3/ 4|  4/ 4"},
        {"go to a bad index",
         [](CViewEdit& v) {
             // Four pages have the indices 0 to 3, so 4 is the first one too large. Neither call
             // may move the current page.
             v.GoToPage(4, true);
             v.GoToPage(-1, true);
         },
         "A* E B C", "  1/ 4|  2/ 4|  3/ 4|  4/ 4"},
    };
    EXPECT_EQ(Order(), "A*");
    EXPECT_EQ(Labels(), "  1/ 1");
    for (const Step& step : steps) {
        // Actions run one at a time, with order and labels compared after each, so a failure names
        // the step that caused it.
        step.act(view());
        EXPECT_EQ(Order(), step.order) << step.what;
        EXPECT_EQ(Labels(), step.labels) << step.what;
    }
    // Every deletion asked first.
    EXPECT_EQ(fixture.messages->shown.size(), 3u);
    // Three of the steps delete a page. No answer was queued for them, and the pages went, so an
    // empty queue counts as consent in this fixture.
    EXPECT_EQ(fixture.messages->shown.at(0).stringId, 3082);
    EXPECT_EQ(fixture.messages->shown.at(0).buttons, plat::MsgButtons::YesNo);
    EXPECT_TRUE(view().GetPages().IsDocModified());
}

TEST_F(PageList, NinetyNinePagesIsTheLimitAndOneTheFloor)
{
    // With a single page the command is greyed, and calling it anyway must neither delete the page
    // nor ask the question.
    EXPECT_FALSE(view().OnUpdateDeletePage());
    view().OnDeletePage();
    EXPECT_EQ(view().GetPageCount(), 1);
    EXPECT_TRUE(fixture.messages->shown.empty());

    // Stops one short of the limit, so that the insertion that reaches 99 can be made from the
    // other command. Each new page becomes current, which leaves index 97 current at the end.
    while (view().GetPageCount() < 98)
        view().OnInsertPageAfter();
    EXPECT_TRUE(view().OnUpdateInsertPageBefore());
    view().OnInsertPageBefore();
    EXPECT_EQ(view().GetPageCount(), 99);
    // The new page takes index 97 and pushes the old one to 98, so the index of the current page
    // stays the same although the page is another.
    EXPECT_EQ(view().GetPages().GetCurrentPageIndex(), 97);
    EXPECT_FALSE(view().OnUpdateInsertPageBefore());
    EXPECT_FALSE(view().OnUpdateInsertPageAfter());
    // Called past their greyed state: the handlers must hold the limit themselves and not rely on
    // the menu.
    view().OnInsertPageBefore();
    view().OnInsertPageAfter();
    EXPECT_EQ(view().GetPageCount(), 99);
    EXPECT_EQ(fixture.ReadText(*view().GetPage(98)->GetLabel()), " 99/99");
}

TEST_F(PageList, AnsweringNoChangesNothing)
{
    view().OnInsertPageAfter();
    view().GetCurrentPage()->AddObject(
        std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{0, 16, 8, 24}));
    // A page starts with its title at 0 and its bottom line at 1, so the bitmap just added is
    // object 2.
    view().GetCurrentPage()->Select(2);
    view().EditPage().Commit();
    // Clears the modified mark that the insertion and the commit set. Otherwise the last check
    // could not tell whether the refused deletion changed anything.
    view().GetPages().MarkSaved();
    fixture.messages->answers.push_back(plat::MsgAnswer::No);

    view().OnDeletePage();
    EXPECT_EQ(Order(), "A B*");
    EXPECT_TRUE(view().GetCurrentPage()->IsSelected(2));
    EXPECT_EQ(view().GetPages().GetUndoCount(), 1);
    EXPECT_FALSE(view().GetPages().IsDocModified());
}

TEST_F(PageList, CommandsNeedMultiplePagesLayoutModeAndADocument)
{
    view().OnInsertPageAfter();
    // True if at least one of the commands is available, so the checks for false below prove that
    // all three are off.
    auto enabled = [this] {
        return view().OnUpdatePrevPage() || view().OnUpdateInsertPageAfter() || view().OnUpdateDeletePage();
    };
    ASSERT_TRUE(enabled());
    fixture.m_settings.m_bMultiPage = false;
    EXPECT_FALSE(enabled());
    view().OnDeletePage();
    view().OnPrevPage();
    EXPECT_EQ(Order(), "A B*");
    // Turned on again so that the edit mode is the one thing left that can disable the commands.
    fixture.m_settings.m_bMultiPage = true;
    view().m_nEditMode = EDIT_MODE_SYMBOL;
    EXPECT_FALSE(enabled());
}

TEST(PageListWithoutDocument, CommandsDoNothing)
{
    // Unlike the PageList fixture nothing resets the pages here, so the view has none, and each
    // command must cope with a current page that is null.
    EditFixture fixture;
    EXPECT_FALSE(fixture.view->OnUpdateInsertPageAfter());
    fixture.view->OnInsertPageAfter();
    fixture.view->OnNextPage();
    fixture.view->EditPage().Commit();
    EXPECT_EQ(fixture.view->GetPageCount(), 0);
    EXPECT_EQ(fixture.view->GetCurrentPage(), nullptr);
    EXPECT_TRUE(fixture.view->GetPages().GetUndoCount() == 0);
    EXPECT_FALSE(fixture.view->OnUpdateEditUndoLayout());
}

// New pages take page 0's lines, whichever page is current.
TEST_F(PageList, NewPagesTakeTheLinesOfTheFirstPage)
{
    view().OnInsertPageAfter();
    CQuObject* title = view().GetPage(0)->GetObjectAt(0);
    title->SetText("Pump station  ");
    view().GetPage(0)->GetObjectAt(1)->SetText("Level");
    view().OnInsertPageAfter();
    ASSERT_EQ(view().GetPages().GetCurrentPageIndex(), 2);
    EXPECT_EQ(view().GetCurrentPage()->GetObjectAt(0)->GetText(), "Pump station  ");
    // The five letters typed on page 0 arrive on the new page padded with 25 blanks, filling a
    // line of 30. Page 1 was made before the change and keeps its old title.
    EXPECT_EQ(view().GetCurrentPage()->GetObjectAt(1)->GetText(), "Level" + std::string(25, ' '));
    EXPECT_EQ(view().GetPage(1)->GetObjectAt(0)->GetText(), "Title         ");
}

TEST_F(PageList, PageChangesClearSelectionRegionAndUndo)
{
    view().OnInsertPageAfter();
    CDisplayPage* second = view().GetCurrentPage();
    second->AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{0, 16, 8, 24}));
    second->Select(2);
    view().EditPage().Commit();
    view().LayoutMode().Region().m_bRegion = true;
    view().LayoutMode().Region().m_rcRegion = {0, 16, 8, 24};
    // Selection, undo step, region and armed paste are all set up before the page changes, so each
    // of the checks below has something to see cleared.
    view().LayoutMode().SetInteraction(Interaction::PasteArmed);

    view().OnPrevPage();
    EXPECT_TRUE(view().GetPages().GetUndoCount() == 0);
    EXPECT_FALSE(view().LayoutMode().Region().m_bRegion);
    EXPECT_TRUE(view().LayoutMode().Region().m_rcRegion.IsRectEmpty());
    EXPECT_EQ(view().GetInteraction(), Interaction::None);
    EXPECT_EQ(second->GetSelectedCount(), 0);
    // Going back must not bring the undo step back either: the history is dropped, not parked with
    // the page.
    view().OnNextPage();
    EXPECT_TRUE(view().GetPages().GetUndoCount() == 0);
    EXPECT_EQ(view().LayoutMode().GetLastCell(), (plat::Point{-1, -1}));
}

// A page whose lines cannot be built is not added: every page keeps its title
// and bottom line.
TEST_F(PageList, PageWithoutLinesIsNotInserted)
{
    // A negative character height is the trigger that makes building the lines fail. The insertion
    // must then leave page A alone and current, and report the failure in one message.
    fixture.m_env.m_geometry.charHeight = -1;
    view().OnInsertPageAfter();
    EXPECT_EQ(Order(), "A*");
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    EXPECT_EQ(fixture.messages->shown[0].stringId, 3094);
}

TEST_F(PageList, ResetStartsOverWithTheFramesDisplay)
{
    view().OnInsertPageAfter();
    view().EditPage().Commit();
    // Changed while the view already has pages; the new size takes effect with the reset.
    fixture.m_env.m_geometry.width = 128;
    fixture.m_env.m_geometry.height = 32;
    view().ResetPages();
    EXPECT_EQ(view().GetPageCount(), 1);
    EXPECT_EQ(view().GetPages().GetCurrentPageIndex(), 0);
    EXPECT_TRUE(view().GetPages().GetUndoCount() == 0);
    EXPECT_EQ(view().GetCurrentPage()->GetBackground()->GetSize(), (plat::Size{128, 32}));
    // The bottom line spans the full width of 128 and fills the last row of 8, from y 24 to the
    // new height of 32.
    EXPECT_EQ(view().GetCurrentPage()->GetObjectAt(1)->GetRect(), (plat::Rect{0, 24, 128, 32}));
    // Index 1 was a valid page before the reset. Now it is out of range like -1, and both give
    // null instead of a stale page.
    EXPECT_EQ(view().GetPage(1), nullptr);
    EXPECT_EQ(view().GetPage(-1), nullptr);
}

} // namespace
