// The layout's selection commands without a window: moves by a cell that
// keep to the band and record a step only when something moved, delete and
// select all that leave the page's lines alone, the clipboard's rules, and
// a page without a background, whose region can be neither cut nor moved.
#include "editview/view/editcommands.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "res/resourceids.h"
#include "tests/support/editfixture.h"

#include <gtest/gtest.h>

namespace {

// The bitmap takes its size from the rectangle, so the two agree at first, and one black pixel in
// its corner shows later where the picture's contents have gone.
std::unique_ptr<CQuObject> Picture(std::uint16_t kind, const plat::Rect& rc)
{
    auto object = std::make_unique<CQuObject>(kind, rc);
    auto picture = std::make_unique<plat::MonoBitmap>(rc.Width(), rc.Height());
    picture->SetPixel(0, 0, false);
    object->SetCurrentBitmap(std::move(picture));
    return object;
}

// Display 240 x 64 of 8 x 8 cells: the band is rows 2 to 6 (y 16 to 56).
class Selection : public ::testing::Test
{
  protected:
    // Starting from ResetPages gives a page that already holds two objects, the page's lines at
    // index 0 and 1, so the first object a test adds gets index 2.
    Selection()
    {
        view().ResetPages();
        view().m_bActivePane = true;
    }

    // Both accessors look the view and the page up again on each call, so they stay right after
    // ResetPages or after a test has put another page in place.
    CViewEdit& view() { return *fixture.view; }
    CDisplayPage& Page() { return *view().GetCurrentPage(); }
    // Returns the index of the new object, which relies on AddObject appending at the end. It goes
    // straight to the page and not through a command, so no undo step is expected from it.
    int Add(std::unique_ptr<CQuObject> object)
    {
        Page().AddObject(std::move(object));
        return Page().GetObjectCount() - 1;
    }
    plat::Rect RectOf(int i) { return Page().GetObjectAt(i)->GetRect(); }
    // Asks the router for the state of the undo command without running it, so a check leaves the
    // recorded steps alone.
    bool Undoable() { return router.Update(ID_EDIT_UNDO).enabled; }
    bool Modified() { return fixture.Pages().IsDocModified(); }

    detest::EditFixture fixture;
    // The command maps are asked for at routing time through the captured this. The fixture has to
    // be declared before the router, as it owns the view and must outlive it.
    plat::CommandRouter router{
        [this] { return std::vector<const plat::CommandMap*>{&view().GetCommandMap()}; }};
};

// A case expects no movement by giving the same rectangles in after as in selected; the test
// derives the expected undo and modified states from that.
struct KeyMove
{
    const char* what;
    int command;
    std::vector<plat::Rect> selected;   // from index 2
    std::vector<plat::Rect> unselected; // after them
    std::vector<plat::Rect> after;      // the selected ones
};

TEST_F(Selection, KeyMovesAreAllOrNothingInsideTheBand)
{
    // A cell is 8 high and the band ends at y 56: a picture at 40 to 56 would reach 64 and stays.
    // In the blocked case the second picture would land on 48 to 56, which the unselected one
    // holds, so the first stays too although its way is free. In the last case 24 may move to 16
    // because the picture there leaves for 8.
    const std::vector<KeyMove> cases = {
        {"down", ID_MOVE_DOWN, {{16, 16, 32, 32}}, {}, {{16, 24, 32, 40}}},
        {"up from row 2 stays out of the title rows", ID_MOVE_UP, {{16, 16, 32, 32}}, {}, {{16, 16, 32, 32}}},
        {"down onto the bottom line", ID_MOVE_DOWN, {{16, 40, 32, 56}}, {}, {{16, 40, 32, 56}}},
        {"left at the edge", ID_MOVE_LEFT, {{0, 24, 8, 32}}, {}, {{0, 24, 8, 32}}},
        {"one blocked, none moves",
         ID_MOVE_RIGHT,
         {{16, 24, 24, 32}, {40, 24, 48, 32}},
         {{48, 24, 56, 32}},
         {{16, 24, 24, 32}, {40, 24, 48, 32}}},
        {"selected ones pass each other's places",
         ID_MOVE_LEFT,
         {{16, 24, 24, 32}, {24, 24, 32, 32}},
         {},
         {{8, 24, 16, 32}, {16, 24, 24, 32}}},
    };
    for (const KeyMove& c : cases) {
        // Each case needs a fresh page without undo steps and a document marked as saved;
        // otherwise a move in an earlier case would make a blocked one look recorded.
        view().ResetPages();
        fixture.Pages().MarkSaved();
        // The selected pictures go in first, so that entry i of after is object i + 2; the
        // unselected ones follow behind them.
        for (const plat::Rect& rc : c.selected)
            Page().Select(Add(Picture(OBJ_KIND_BITMAP, rc)));
        for (const plat::Rect& rc : c.unselected)
            Add(Picture(OBJ_KIND_BITMAP, rc));
        router.Route(c.command);
        const bool moved = !(c.after == c.selected);
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(RectOf(static_cast<int>(i) + 2), c.after[i]) << c.what;
        EXPECT_EQ(Undoable(), moved) << c.what;
        EXPECT_EQ(Modified(), moved) << c.what;
    }
}

TEST_F(Selection, RegionMovesWithItsPixels)
{
    // The black pixel at (17, 25) lies inside the region set below. One cell to the right is (25,
    // 25), and the place it left must turn white.
    Page().GetBackground()->SetPixel(17, 25, false);
    view().LayoutMode().Region().m_bRegion = true;
    view().LayoutMode().Region().m_rcRegion = {16, 24, 32, 40};
    router.Route(ID_MOVE_RIGHT);
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{24, 24, 40, 40}));
    EXPECT_FALSE(Page().GetBackground()->GetPixel(25, 25));
    EXPECT_TRUE(Page().GetBackground()->GetPixel(17, 25));
    router.Route(ID_EDIT_UNDO);
    EXPECT_FALSE(Page().GetBackground()->GetPixel(17, 25));
}

TEST_F(Selection, DeleteAndSelectAllLeaveThePageLines)
{
    // This is object 2, behind the two page lines.
    const int a = Add(Picture(OBJ_KIND_BITMAP, {16, 24, 32, 40}));
    view().SelectDisplayObject(0, true);
    EXPECT_FALSE(router.Update(ID_OBJECT_DELETE).enabled) << "the title alone gives nothing to delete";
    view().SelectDisplayObject(a, true);
    // Object 1 is a page line selected along with the picture. The delete runs because of the
    // picture but must spare the line, so the count goes from 3 to 2.
    view().SelectDisplayObject(1, true);
    ASSERT_TRUE(router.Route(ID_OBJECT_DELETE));
    ASSERT_EQ(Page().GetObjectCount(), 2);
    EXPECT_EQ(Page().GetObjectAt(0)->GetRect(), (plat::Rect{0, 0, 112, 16}));
    EXPECT_TRUE(Undoable());

    Add(Picture(OBJ_KIND_BITMAP, {16, 24, 32, 40}));
    ASSERT_TRUE(router.Route(ID_SELECT_ALL));
    EXPECT_FALSE(Page().IsSelected(0));
    EXPECT_FALSE(Page().IsSelected(1));
    EXPECT_TRUE(Page().IsSelected(2));
    // Select all also sets the region, to the full width of the display and the height of the
    // band, without the title rows.
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{0, 16, 240, 56}));
}

// Copy changes nothing; a paste places what fits, boxes pictures to whole
// cells, leaves out empty texts and keeps the clipboard for the next paste.
TEST_F(Selection, CopyAndPasteRules)
{
    auto empty = std::make_unique<CQuObject>(OBJ_KIND_TEXT, plat::Rect{16, 24, 24, 40});
    empty->SetText("");
    Page().Select(Add(std::move(empty)));
    // 13 x 10 is no multiple of the 8 x 8 cell, which makes the paste box the picture.
    auto odd = std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{40, 24, 53, 34});
    auto picture = std::make_unique<plat::MonoBitmap>(13, 10);
    picture->SetPixel(0, 0, false);
    odd->SetCurrentBitmap(std::move(picture));
    Page().Select(Add(std::move(odd)));
    auto text = std::make_unique<CQuObject>(OBJ_KIND_TEXT, plat::Rect{64, 24, 80, 40});
    text->SetText("AB");
    Page().Select(Add(std::move(text)));

    ASSERT_TRUE(router.Route(ID_EDIT_COPY));
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Undoable());
    // Two page lines and the three objects added above; the copy takes all three, the empty text
    // included.
    EXPECT_EQ(Page().GetObjectCount(), 5);
    ASSERT_EQ(view().GetClipboard().objects.size(), 3U);

    // The last argument is the rectangle around the copied objects. Its corner (16, 24) goes to
    // (16, 40), so each object moves down by 16, and the text then ends at 56, just on the bottom
    // line.
    ASSERT_TRUE(view().PasteAt(16, 40, {16, 24, 80, 40}));
    ASSERT_EQ(Page().GetObjectCount(), 7) << "the empty text stays out";
    EXPECT_EQ(RectOf(5), (plat::Rect{40, 40, 53, 50}));
    const plat::MonoBitmap& boxed = *Page().GetObjectAt(5)->GetCurrentBitmap();
    // 13 x 10 grows to 16 x 16 with the picture centred: 3 spare columns put 1 on the left, 6
    // spare rows put 3 above, so the black corner pixel lands on (1, 3).
    EXPECT_EQ(boxed.GetSize(), (plat::Size{16, 16}));
    EXPECT_FALSE(boxed.GetPixel(1, 3));
    EXPECT_EQ(RectOf(6), (plat::Rect{64, 40, 80, 56}));
    EXPECT_EQ(fixture.ReadText(*Page().GetObjectAt(6)->GetCurrentBitmap()), "AB");
    EXPECT_EQ(Page().GetSelectedCount(), 2) << "what was pasted is the selection";

    // Again lower: nothing fits above the bottom line; then to the right.
    ASSERT_TRUE(view().PasteAt(16, 48, {16, 24, 80, 40}));
    // Down by 24 the picture would end at 58 and the text at 64, both below 56. The paste still
    // returns true with nothing added.
    EXPECT_EQ(Page().GetObjectCount(), 7);
    ASSERT_TRUE(view().PasteAt(120, 24, {16, 24, 80, 40}));
    EXPECT_EQ(Page().GetObjectCount(), 9);
    EXPECT_TRUE(view().GetClipboard().IsFull());
}

// A page whose background could not be made: its region's pixels cannot
// be kept, so the region is neither cut (the message says so) nor moved,
// and nothing is recorded.
TEST_F(Selection, RegionWithoutBackgroundStaysPut)
{
    // A page built this way has no background and no page lines either, so the picture is object
    // 0.
    auto bare = std::make_unique<CDisplayPage>();
    ASSERT_EQ(bare->GetBackground(), nullptr);
    bare->AddObject(Picture(OBJ_KIND_BITMAP, {16, 24, 32, 40}));
    bare->Select(0);
    ASSERT_EQ(fixture.Pages().GetPageCount(), 1);
    // The only page is replaced by the bare one, which the page list then owns; bare must not be
    // used afterwards.
    fixture.Pages().DeleteAllPages();
    fixture.Pages().AppendPage(std::move(bare));
    view().LayoutMode().Region().m_bRegion = true;
    view().LayoutMode().Region().m_rcRegion = {8, 16, 48, 56};

    router.Route(ID_EDIT_CUT);
    ASSERT_EQ(fixture.messages->shown.size(), 1U);
    EXPECT_EQ(fixture.messages->shown.front().stringId, IDS_CANNOT_MAKE_OBJECT);
    EXPECT_EQ(Page().GetObjectCount(), 1);
    EXPECT_TRUE(view().LayoutMode().Region().m_bRegion);
    EXPECT_FALSE(view().GetClipboard().IsFull());

    router.Route(ID_MOVE_RIGHT);
    // Nothing stands in the picture's way here; it stays because the region around it cannot move.
    EXPECT_EQ(RectOf(0), (plat::Rect{16, 24, 32, 40}));
    EXPECT_FALSE(view().MoveSelection(4, 16, 16, -1));
    EXPECT_EQ(view().LayoutMode().Region().m_rcRegion, (plat::Rect{8, 16, 48, 56}));
    EXPECT_FALSE(Undoable());
    EXPECT_FALSE(Modified());
}

} // namespace
