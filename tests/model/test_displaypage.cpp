// A display page: its two lines and their geometry, the label, the object
// list with its selection flags, the flattened picture and its copies.
#include "model/displaypage.h"

#include "model/quobject.h"
#include "platform/stringtable.h"
#include "tests/support/modelfixture.h"
#include "tests/support/picturecompare.h"
#include "tests/support/scopedcodepage.h"

#include <gtest/gtest.h>

namespace {

using detest::DisplayGeometry;
using detest::ModelFixture;

// A page built the way the page list builds one, for the fixture's display.
std::unique_ptr<CDisplayPage> MakePage(ModelFixture& fixture, const std::string& title = "Title",
                                       const std::string& bottom = "Bottom line")
{
    // The geometry is read from the fixture at the time of the call, so a test that wants another
    // display changes m_env.m_geometry before it calls MakePage.
    return std::make_unique<CDisplayPage>(fixture.Context(), fixture.m_env.m_geometry, 1, 1, title, bottom);
}

struct LineCase
{
    DisplayGeometry geometry;
    std::string title;
    // The title is 14 cells wide whatever the display: 14 x 8 = 112, or 14 x 16 = 224 with the
    // wider cells.
    plat::Rect titleRect;
    std::string titleText;
    // The top edge lies half the footer height above the display's lower edge: 64 - 16 / 2 = 56,
    // and 32 - 12 / 2 = 26. The right edge is bottomCells times the cell width.
    plat::Rect bottomRect;
    // Whole cells that fit the display width: 245 / 8 gives 30, so the line ends at 240 and the
    // last five columns stay free. The value must be at least 6, the length of "Bottom", because
    // the test subtracts that from it as an unsigned number.
    int bottomCells;
};

class PageLines : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(PageLines, FollowTheDisplayAndCellGeometry)
{
    const LineCase& c = GetParam();
    ModelFixture fixture(c.geometry);
    const auto page = MakePage(fixture, c.title, "Bottom");
    // The constructor itself adds the two lines, title first. An ASSERT is needed because both
    // objects are dereferenced below.
    ASSERT_EQ(page->GetObjectCount(), 2);
    const CQuObject* title = page->GetObjectAt(0);
    const CQuObject* bottom = page->GetObjectAt(1);
    EXPECT_EQ(title->GetKind(), OBJ_KIND_TEXT);
    EXPECT_EQ(title->GetRect(), c.titleRect);
    EXPECT_EQ(title->GetText(), c.titleText);
    EXPECT_EQ(bottom->GetKind(), OBJ_KIND_TEXT);
    EXPECT_EQ(bottom->GetRect(), c.bottomRect);
    // The text is padded with blanks up to the last whole cell: 30 cells leave 24 blanks after the
    // six letters.
    EXPECT_EQ(bottom->GetText(), "Bottom" + std::string(static_cast<std::size_t>(c.bottomCells) - 6, ' '));
    // Each line's bitmap is its text drawn: as wide as its cells, two cell rows high.
    EXPECT_TRUE(*title->GetCurrentBitmap() == *fixture.Context().RenderText(c.titleText));
    // The bitmap may be taller than the rectangle that shows it. On the sample device it is 240 x
    // 16 while the rectangle runs from 56 to 64, so drawing must cut it at the rectangle.
    EXPECT_EQ(bottom->GetCurrentBitmap()->GetSize(),
              (plat::Size{c.bottomCells * c.geometry.charWidth, 2 * c.geometry.charHeight}));
    EXPECT_FALSE(page->IsSelected(0) || page->IsSelected(1));
    const plat::MonoBitmap* background = page->GetBackground();
    ASSERT_NE(background, nullptr);
    // A newly made MonoBitmap is all white, so equality covers both the size of the background and
    // its being blank.
    EXPECT_TRUE(*background == plat::MonoBitmap(c.geometry.width, c.geometry.height));
    EXPECT_EQ(page->GetCodes(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Geometries, PageLines,
    ::testing::Values(
        // The sample device: 240 x 64, 8 x 8 cells, title and footer 16.
        LineCase{{240, 64, 8, 8, 16, 16}, "Main", {0, 0, 112, 16}, "Main          ", {0, 56, 240, 64}, 30},
        // A title of 20 characters keeps its first 14.
        LineCase{{240, 64, 8, 8, 16, 16},
                 "ABCDEFGHIJKLMNOPQRST",
                 {0, 0, 112, 16},
                 "ABCDEFGHIJKLMN",
                 {0, 56, 240, 64},
                 30},
        // A width that is no multiple of the cell ends the bottom line at the last whole cell.
        LineCase{{245, 64, 8, 8, 16, 16}, "Main", {0, 0, 112, 16}, "Main          ", {0, 56, 240, 64}, 30},
        // Cells of 16 x 8 and a bottom line longer than the 50 blanks of old.
        LineCase{{960, 32, 16, 8, 16, 12}, "Main", {0, 0, 224, 16}, "Main          ", {0, 26, 960, 32}, 60}));

// A double-byte character is never split: a cut inside one leaves a blank,
// so the title's bitmap is exactly as wide as its 14 cells.
TEST(PageLines, DoubleByteTitleIsCutByCells)
{
    // Declared before the fixture and therefore destroyed after it, so the page is built, checked
    // and released under code page 932, where 0x82 is the first byte of a double-byte character.
    detest::ScopedCodePage codePage(932);
    ModelFixture fixture;
    // Thirteen letters fill cells 1 to 13 and the double-byte character would take cells 14 and
    // 15. The cut after cell 14 falls inside it, so a blank takes cell 14 and the Z is dropped.
    const std::string title = "ABCDEFGHIJKLM\x82\xA0Z";
    const auto page = MakePage(fixture, title);
    ASSERT_EQ(page->GetObjectCount(), 2);
    EXPECT_EQ(page->GetObjectAt(0)->GetText(), "ABCDEFGHIJKLM ");
    EXPECT_EQ(page->GetObjectAt(0)->GetCurrentBitmap()->Width(), 14 * 8);
    // One letter fewer and the character fits: 12 letters plus its two cells make exactly 14, so
    // it stays whole and only the Z goes.
    EXPECT_EQ(CDisplayPage::FitLineText("ABCDEFGHIJKL\x82\xA0Z", 14), "ABCDEFGHIJKL\x82\xA0");
}

// The lines cannot be drawn: message 3094, the background stays, no objects, no label.
TEST(PageLines, UndrawableLinesLeaveABackgroundOnly)
{
    ModelFixture fixture;
    // Must come after the fixture is built and before MakePage, which hands this geometry to the
    // page. The negative height is what makes drawing the lines fail.
    fixture.m_env.m_geometry.charHeight = -1;
    const auto page = MakePage(fixture);
    EXPECT_EQ(page->GetObjectCount(), 0);
    EXPECT_EQ(page->GetLabel(), nullptr);
    EXPECT_NE(page->GetBackground(), nullptr);
    // Two lines are missing but the user is told once.
    ASSERT_EQ(fixture.messages->shown.size(), 1u);
    EXPECT_EQ(fixture.messages->shown[0].stringId, 3094);
}

struct LabelCase
{
    DisplayGeometry geometry;
    int n;
    int total;
    std::string shown;
    // The label starts eight cells before the last whole cell and is six cells wide and two cell
    // rows high. For 240 x 64 with 8 x 8 cells that is (30 - 8) x 8 = 176 to 176 + 48 = 224, and 0
    // to 16.
    plat::Rect place;
};

class PageLabel : public ::testing::TestWithParam<LabelCase>
{
};

// The label shows the last six characters of the formatted number; its place
// is eight cells before the display's last whole cell, clipped to the display.
TEST_P(PageLabel, ShowsTheNumberWhereTheDisplayLeavesRoom)
{
    const LabelCase& c = GetParam();
    ModelFixture fixture(c.geometry);
    const auto page = MakePage(fixture);
    page->SetLabel(c.n, c.total);
    ASSERT_NE(page->GetLabel(), nullptr);
    // The label is kept as a picture, so its text is read back from the bitmap and not from a
    // string.
    EXPECT_EQ(fixture.ReadText(*page->GetLabel()), c.shown);
    EXPECT_EQ(page->GetLabelRect(), c.place);
}

// Some rows sit on an edge. "123/456" has seven characters and loses its first. At width 40 the
// start would be (5 - 8) x 8 = -24; it is moved to 0 before the width of 48 is added, and the
// right edge is then clipped to 40. At height 12 the 16 rows of the label are clipped to 12. With
// cells 16 wide the start is (15 - 8) x 16 = 112 and the end 112 + 96 = 208.
INSTANTIATE_TEST_SUITE_P(
    Geometries, PageLabel,
    ::testing::Values(LabelCase{{240, 64, 8, 8, 16, 16}, 1, 3, "  1/ 3", {176, 0, 224, 16}},
                      LabelCase{{240, 64, 8, 8, 16, 16}, 99, 99, " 99/99", {176, 0, 224, 16}},
                      LabelCase{{240, 64, 8, 8, 16, 16}, 123, 456, "23/456", {176, 0, 224, 16}},
                      LabelCase{{128, 64, 8, 8, 16, 16}, 2, 5, "  2/ 5", {64, 0, 112, 16}},
                      LabelCase{{40, 64, 8, 8, 16, 16}, 2, 5, "  2/ 5", {0, 0, 40, 16}},
                      LabelCase{{240, 12, 8, 8, 8, 8}, 2, 5, "  2/ 5", {176, 0, 224, 12}},
                      LabelCase{{240, 64, 16, 8, 16, 16}, 2, 5, "  2/ 5", {112, 0, 208, 16}}));

TEST(PageLabel, ShortTextStaysWhole)
{
    ModelFixture fixture;
    // The format has to be changed before SetLabel uses it. It lives in the string table and not
    // in the fixture, so the test puts kTestLabelFormat back at its end; an EXPECT that fails does
    // not leave the function, so that line is still reached.
    plat::StringTable::Run().Set(3016, "%d/%d");
    const auto page = MakePage(fixture);
    page->SetLabel(2, 5);
    EXPECT_EQ(fixture.ReadText(*page->GetLabel()), "2/5");
    plat::StringTable::Run().Set(3016, detest::kTestLabelFormat);
}

std::unique_ptr<CQuObject> MakeObject(unsigned kind, plat::Rect rect)
{
    return std::make_unique<CQuObject>(static_cast<std::uint16_t>(kind), rect);
}

TEST(PageObjects, SelectionFlagsFollowTheObjects)
{
    ModelFixture fixture;
    const auto page = MakePage(fixture);
    // Indexes 0 and 1 belong to the title and the bottom line, so these three objects get 2, 3 and
    // 4. The null object added after them is ignored, which keeps the count at 5.
    for (int i = 0; i < 3; ++i)
        page->AddObject(MakeObject(OBJ_KIND_BITMAP, {0, 16, 8, 24}));
    page->AddObject(nullptr);
    ASSERT_EQ(page->GetObjectCount(), 5);
    EXPECT_EQ(page->GetFirstSelectedIndex(), -1);
    EXPECT_EQ(page->GetFirstSelectedObject(), nullptr);

    page->Select(3);
    page->Select(4);
    // With five objects the last valid index is 4, so 5 is the first one past the end. A refused
    // index must change no flag, which the count of 2 below confirms.
    page->Select(5);  // refused
    page->Select(-1); // refused
    EXPECT_EQ(page->GetFirstSelectedIndex(), 3);
    EXPECT_EQ(page->GetFirstSelectedObject(), page->GetObjectAt(3));
    EXPECT_EQ(page->GetSelectedCount(), 2);

    // The address is kept to follow the object itself through the removal; the page still owns it.
    CQuObject* fourth = page->GetObjectAt(4);
    // Taking out index 3 moves object 4 down to 3, and its selection flag has to move with it. If
    // the flags stayed behind, a later deletion would act on the wrong object.
    page->RemoveObject(3);
    page->RemoveObject(9);
    ASSERT_EQ(page->GetObjectCount(), 4);
    EXPECT_EQ(page->GetObjectAt(3), fourth);
    EXPECT_FALSE(page->IsSelected(2));
    EXPECT_TRUE(page->IsSelected(3));
    // The old index 4 is now past the end: asking for its flag gives false and asking for its
    // object gives null.
    EXPECT_FALSE(page->IsSelected(4));
    EXPECT_EQ(page->GetObjectAt(4), nullptr);

    page->Deselect(3);
    EXPECT_EQ(page->GetSelectedCount(), 0);
    page->Select(2);
    page->DeselectAll();
    EXPECT_EQ(page->GetFirstSelectedIndex(), -1);
    // This takes the title and the bottom line as well, so the count drops to 0 and not to 2.
    page->RemoveAllObjects();
    EXPECT_EQ(page->GetObjectCount(), 0);
}

TEST(PageObjects, ReplaceKeepsTheFlagAndRefusesBadIndexes)
{
    ModelFixture fixture;
    const auto page = MakePage(fixture);
    page->AddObject(MakeObject(OBJ_KIND_BITMAP, {0, 16, 8, 24}));
    page->Select(2);

    auto outside = MakeObject(OBJ_KIND_SYMBOL, {8, 16, 16, 24});
    // Index 3 is one past the last object. The refused call must leave the pointer with the
    // caller, which works only if ReplaceObject takes it by reference and moves from it after its
    // checks.
    page->ReplaceObject(3, std::move(outside));
    ASSERT_NE(outside, nullptr); // refused: still the caller's
    std::unique_ptr<CQuObject> none;
    // A null replacement is refused even at a valid index, so a slot never becomes empty this way.
    page->ReplaceObject(2, std::move(none));
    EXPECT_EQ(page->GetObjectAt(2)->GetKind(), OBJ_KIND_BITMAP);

    // Taken before the move, since afterwards the unique_ptr is empty and could not show that this
    // very object was put in.
    CQuObject* replacement = outside.get();
    page->ReplaceObject(2, std::move(outside));
    EXPECT_EQ(page->GetObjectAt(2), replacement);
    EXPECT_TRUE(page->IsSelected(2));
    EXPECT_EQ(page->GetObjectCount(), 3);
}

TEST(PageObjects, CodesBufferIsReplacedAndFreed)
{
    ModelFixture fixture;
    const auto page = MakePage(fixture);
    std::uint8_t* codes = page->AllocCodes(240);
    ASSERT_NE(codes, nullptr);
    // Writes the last of the 240 bytes, so a buffer allocated too short can show up under a memory
    // checker.
    codes[239] = 7;
    EXPECT_EQ(page->GetCodes(), codes);
    // A request for no bytes gives null, and the next request still succeeds. The pointer from the
    // first call is not used again, because a new allocation replaces the buffer.
    EXPECT_EQ(page->AllocCodes(0), nullptr);
    EXPECT_NE(page->AllocCodes(16), nullptr);
    page->FreeCodes();
    EXPECT_EQ(page->GetCodes(), nullptr);
}

// A solid black bitmap of the given size.
std::unique_ptr<plat::MonoBitmap> Black(int width, int height)
{
    // The bitmap starts out white, so it has to be filled to be told apart from an untouched
    // background.
    auto bitmap = std::make_unique<plat::MonoBitmap>(width, height);
    bitmap->Fill({0, 0, width, height}, plat::RasterOp::Blackness);
    return bitmap;
}

void BlackenOn(plat::MonoBitmap& picture, plat::Rect rect)
{
    // A pixel value of false is black and true is white. The right and bottom edges are exclusive.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            picture.SetPixel(x, y, false);
}

// Pixel by pixel: the background, then each shown object's bitmap within
// its rectangle, then the label.
plat::MonoBitmap ExpectedPicture(const CDisplayPage& page, bool bStaticOnly)
{
    // Starts from a copy, so the page's own background stays untouched and Render can be compared
    // with it repeatedly.
    plat::MonoBitmap picture = *page.GetBackground();
    auto paste = [&picture](const plat::MonoBitmap& bitmap, plat::Rect rect) {
        // Copying ends at the rectangle or at the bitmap, whichever comes first: a 30 x 30 bitmap
        // in a rectangle 60 wide fills only 30 columns. When an edge is negative the loop starts
        // at 0 and reads the bitmap from the matching offset, so the hidden part is skipped and
        // not shifted into view.
        for (int y = std::max(rect.top, 0); y < rect.bottom && y - rect.top < bitmap.Height(); ++y)
            for (int x = std::max(rect.left, 0); x < rect.right && x - rect.left < bitmap.Width(); ++x)
                picture.SetPixel(x, y, bitmap.GetPixel(x - rect.left, y - rect.top));
    };
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CQuObject* object = page.GetObjectAt(i);
        // The static picture relies on the order of the kind constants: a kind numbered above
        // OBJ_KIND_BITMAP, such as OBJ_KIND_SYMBOL, is left out.
        if (object->GetCurrentBitmap() != nullptr && (!bStaticOnly || object->GetKind() <= OBJ_KIND_BITMAP))
            paste(*object->GetCurrentBitmap(), object->GetRect());
    }
    // Pasted last so that it covers objects beneath it. The full picture needs a page whose label
    // has been set, since the pointer is dereferenced unchecked.
    if (!bStaticOnly)
        paste(*page.GetLabel(), page.GetLabelRect());
    return picture;
}

TEST(PageRender, FlattensObjectsInOrderWithinTheirRectangles)
{
    ModelFixture fixture;
    const auto page = MakePage(fixture);
    page->SetLabel(2, 5);
    // Marks the background, so a Render that started from a blank picture would fail the
    // comparison.
    BlackenOn(*page->GetBackground(), {100, 20, 140, 30});
    auto bitmap = MakeObject(OBJ_KIND_BITMAP, {8, 16, 24, 32});
    bitmap->SetCurrentBitmap(Black(16, 16));
    // Overlaps the black bitmap from (16, 24) to (24, 32). Being added later it must win there,
    // which the pixel (20, 28) checks below.
    auto symbol = MakeObject(OBJ_KIND_SYMBOL, {16, 24, 40, 40});
    symbol->SetCurrentBitmap(std::make_unique<plat::MonoBitmap>(24, 16)); // white over the bitmap
    auto larger = MakeObject(OBJ_KIND_BITMAP, {200, 40, 260, 80});        // rect beyond bitmap and display
    larger->SetCurrentBitmap(Black(30, 30));
    auto empty = MakeObject(OBJ_KIND_BITMAP, {50, 20, 60, 30}); // no bitmap: skipped
    empty->SetCurrentBitmap(nullptr);
    page->AddObject(std::move(bitmap));
    page->AddObject(std::move(symbol));
    page->AddObject(std::move(larger));
    page->AddObject(std::move(empty));

    for (const bool bStaticOnly : {false, true}) {
        const auto flat = page->Render(bStaticOnly);
        ASSERT_NE(flat, nullptr);
        EXPECT_TRUE(
            detest::SamePicture(*flat, ExpectedPicture(*page, bStaticOnly), bStaticOnly ? "static" : "full"));
    }
    const auto full = page->Render(false);
    const auto fixed = page->Render(true);
    EXPECT_TRUE(full->GetPixel(20, 28)) << "the symbol lies over the bitmap";
    EXPECT_FALSE(fixed->GetPixel(20, 28)) << "the static picture leaves the symbol out";
    // The label starts at x = 176, beyond the title's right edge, so this pixel is black only if
    // the label was drawn.
    EXPECT_TRUE(fixed->GetPixel(176, 0)) << "and the label";
    EXPECT_FALSE(full->GetPixel(176, 0));
}

TEST(PageCopy, OwnsItsOwnPicturesAndObjects)
{
    ModelFixture fixture;
    auto page = MakePage(fixture);
    page->SetLabel(1, 2);
    page->AddObject(MakeObject(OBJ_KIND_BITMAP, {0, 16, 8, 24}));
    page->GetObjectAt(2)->SetCurrentBitmap(Black(8, 8));
    page->Select(2);
    // The original holds a codes buffer so that the null in the copy shows it was deliberately not
    // taken over.
    page->AllocCodes(10);

    auto copy = std::make_unique<CDisplayPage>(*page);
    EXPECT_EQ(copy->GetCodes(), nullptr);
    ASSERT_EQ(copy->GetObjectCount(), 3);
    EXPECT_TRUE(copy->IsSelected(2));
    // Different addresses with equal pictures mean a deep copy; both pages can then release what
    // they own.
    EXPECT_NE(copy->GetBackground(), page->GetBackground());
    EXPECT_NE(copy->GetLabel(), page->GetLabel());
    EXPECT_NE(copy->GetObjectAt(2), page->GetObjectAt(2));
    EXPECT_TRUE(*copy->Render(false) == *page->Render(false));

    // Kept by value, because the bitmap that Render returns is released at the end of the
    // statement.
    const plat::MonoBitmap before = *page->Render(false);
    BlackenOn(*copy->GetBackground(), {0, 30, 10, 40});
    // The copy is first painted on and then destroyed. If it shared a bitmap or an object with the
    // page, the page's picture would now differ or its object's bitmap would be gone.
    copy.reset();
    EXPECT_TRUE(*page->Render(false) == before);
    EXPECT_NE(page->GetObjectAt(2)->GetCurrentBitmap(), nullptr);
}

} // namespace
