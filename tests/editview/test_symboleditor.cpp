// The symbol editor's tools, selection, clipboard and undo on small
// symbols, checked pixel by pixel.
#include "editview/symbol/symboleditor.h"
#include "tests/editview/pictureart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

using detest::Art;
using detest::ArtBitmap;

// GetPixel returns true for white, so a set bit becomes '.' and a clear one '#'. Rows come top
// first and pixels left first, which lets a failed comparison print as a readable picture.
Art ToArt(const plat::MonoBitmap& bitmap)
{
    Art art;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x)
            row += bitmap.GetPixel(x, y) ? '.' : '#';
        art.push_back(row);
    }
    return art;
}

Art Blank(int width, int height)
{
    return Art(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
}

// EXPECT_TRUE is used because gtest's ASSERT macros return without a value and so cannot stand in
// a function that returns an editor. A failed load is therefore reported, but the test goes on
// with the editor as it is.
CSymbolEditor Loaded(const Art& art)
{
    CSymbolEditor editor;
    EXPECT_TRUE(editor.Load(ArtBitmap(art), {3, "00000003", "Pump"}));
    return editor;
}

// One row of the tool table: act runs on an editor freshly loaded with before, and the whole
// picture must then equal after, so a stray pixel fails as surely as a missing one.
struct ToolCase
{
    const char* name;
    Art before;
    std::function<void(CSymbolEditor&)> act;
    Art after;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ToolCase. It
// makes reports name the case instead of dumping the bytes of the struct.
void PrintTo(const ToolCase& c, std::ostream* os)
{
    *os << c.name;
}

class SymbolTools : public ::testing::TestWithParam<ToolCase>
{
};

TEST_P(SymbolTools, SetExactlyTheExpectedPixels)
{
    const ToolCase& c = GetParam();
    CSymbolEditor editor = Loaded(c.before);
    c.act(editor);
    EXPECT_EQ(ToArt(editor.Picture()), c.after) << c.name;
}

const ToolCase kToolCases[] = {
    {"pencil stroke in two moves sets the pixels between",
     Blank(8, 4),
     [](CSymbolEditor& e) {
         // The first point has nothing to join and sets one pixel. The second is joined to it,
         // which gives x 2 to 6, five pixels with both ends included.
         e.StrokeTo({2, 2}, 1, false);
         e.StrokeTo({6, 2}, 1, false);
     },
     {"........", "........", "..#####.", "........"}},
    {"a stroke that starts afresh does not join the last one",
     Blank(8, 4),
     [](CSymbolEditor& e) {
         e.StrokeTo({1, 1}, 1, false);
         // BeginStroke forgets the last point. Without it the second call would join on and
         // blacken x 1 to 6.
         e.BeginStroke();
         e.StrokeTo({6, 1}, 1, false);
     },
     {"........", ".#....#.", "........", "........"}},
    {"brush of 2 covers the pixel and the ones up and left",
     Blank(8, 8),
     [](CSymbolEditor& e) {
         // An even size has no middle pixel: size 2 at (5, 5) covers 4 to 5 both ways, so the
         // extra pixel lies towards the top left.
         e.StrokeTo({5, 5}, 2, false);
     },
     {"........", "........", "........", "........", "....##..", "....##..", "........", "........"}},
    {"brush of 3 is centred on the pixel",
     Blank(8, 8),
     [](CSymbolEditor& e) {
         e.StrokeTo({5, 5}, 3, false);
     },
     {"........", "........", "........", "........", "....###.", "....###.", "....###.", "........"}},
    {"brush at the corner is cut off by the edges",
     Blank(4, 3),
     [](CSymbolEditor& e) {
         // Size 3 at (0, 0) would cover -1 to 1 both ways; what remains inside the picture is 0 to
         // 1.
         e.StrokeTo({0, 0}, 3, false);
     },
     {"##..", "##..", "...."}},
    {"white paint takes black pixels away",
     {"####", "####"},
     [](CSymbolEditor& e) {
         e.StrokeTo({1, 0}, 1, true);
         e.StrokeTo({1, 1}, 1, true);
     },
     {"#.##", "#.##"}},
    {"line sets both end pixels",
     Blank(7, 4),
     [](CSymbolEditor& e) {
         // The line falls 2 rows over 4 columns, so the exact y is 1.5 at x 2 and 2.5 at x 4. Both
         // halves go to the lower row, which gives (2, 2) and (4, 3).
         e.DrawLine({1, 1}, {5, 3}, 1, false);
     },
     {".......", ".#.....", "..##...", "....##."}},
    {"line 3 wide is three rows thick past both ends",
     Blank(8, 6),
     [](CSymbolEditor& e) {
         // The pen reaches one pixel out in each direction, so x 1 to 6 grows to 0 to 7 and row 3
         // to rows 2 to 4.
         e.DrawLine({1, 3}, {6, 3}, 3, false);
     },
     {"........", "........", "########", "########", "########", "........"}},
    {"rectangle outline lies on the band's edge pixels",
     Blank(7, 5),
     [](CSymbolEditor& e) {
         // The band is given from its bottom right corner and must be normalized to {1, 1, 5, 4}.
         // Right and bottom are exclusive, so the outline lies on columns 1 and 4 and on rows 1
         // and 3.
         e.DrawRectangle({5, 4, 1, 1}, 1, false);
     },
     {".......", ".####..", ".#..#..", ".####..", "......."}},
    {"rectangle of one pixel draws nothing", Blank(3, 3),
     [](CSymbolEditor& e) {
         e.DrawRectangle({1, 1, 2, 2}, 1, false);
     },
     Blank(3, 3)},
    {"rectangle 3 wide is centred on the band's edges",
     Blank(12, 11),
     [](CSymbolEditor& e) {
         // The edge pixels are columns 2 and 9 and rows 2 and 8. One more pixel on either side
         // gives 1 to 3 and 8 to 10 across, and leaves columns 4 to 7 of rows 4 to 6 white.
         e.DrawRectangle({2, 2, 10, 9}, 3, false);
     },
     {"............", ".##########.", ".##########.", ".##########.", ".###....###.", ".###....###.",
      ".###....###.", ".##########.", ".##########.", ".##########.", "............"}},
    {"one-pixel band 3 wide leaves a ring around it",
     Blank(5, 5),
     [](CSymbolEditor& e) {
         // Unlike the same band at width 1, which draws nothing, the wide pen paints the eight
         // neighbours and leaves the band's own pixel (2, 2) white.
         e.DrawRectangle({2, 2, 3, 3}, 3, false);
     },
     {".....", ".###.", ".#.#.", ".###.", "....."}},
    {"ellipse of one pixel draws nothing", Blank(3, 3),
     [](CSymbolEditor& e) {
         e.DrawEllipse({1, 1, 2, 2}, 1, false);
     },
     Blank(3, 3)},
    {"fill stays inside a closed outline with diagonal steps",
     {"..#####..", ".#.....#.", "#.......#", ".#.....#.", "..#####..", "........."},
     [](CSymbolEditor& e) {
         // The fill may spread only through pixels that share a side. Outline pixels such as (2,
         // 0) and (1, 1) touch just at a corner, and a fill that also went diagonally would leak
         // out between them.
         e.Fill({4, 2}, false);
     },
     {"..#####..", ".#######.", "#########", ".#######.", "..#####..", "........."}},
    {"fill on a pixel of the paint colour changes nothing",
     {"..#..", ".#.#.", "..#.."},
     [](CSymbolEditor& e) {
         // The start pixel is already black, so the fill ends there and does not reach the white
         // pixel (2, 1) inside the ring.
         e.Fill({2, 0}, false);
     },
     {"..#..", ".#.#.", "..#.."}},
    {"white fill clears a black area up to white pixels",
     {"###.#", "###.#", "....#"},
     [](CSymbolEditor& e) {
         // The fill replaces the connected area that has the colour of its start pixel. Column 4
         // is black too, but the white column 3 cuts it off, so it stays.
         e.Fill({0, 0}, true);
     },
     {"....#", "....#", "....#"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SymbolTools, ::testing::ValuesIn(kToolCases));

// The second argument is the right button. It swaps the colour of either tool, so the eraser
// paints black with it.
TEST(SymbolToolsRules, PaintColourByToolAndButton)
{
    EXPECT_FALSE(CSymbolEditor::PaintsWhite(SYMBOL_TOOL_PENCIL, false));
    EXPECT_TRUE(CSymbolEditor::PaintsWhite(SYMBOL_TOOL_PENCIL, true));
    EXPECT_TRUE(CSymbolEditor::PaintsWhite(SYMBOL_TOOL_ERASER, false));
    EXPECT_FALSE(CSymbolEditor::PaintsWhite(SYMBOL_TOOL_ERASER, true));
}

TEST(SymbolToolsRules, RepeatedPixelPaintsNothingMore)
{
    CSymbolEditor editor = Loaded(Blank(4, 4));
    EXPECT_FALSE(editor.StrokeTo({1, 1}, 1, false).IsRectEmpty());
    EXPECT_TRUE(editor.IsModified());
    // The colour differs from the first call, yet nothing is painted: the empty rectangle comes
    // from the repeated position, not from a comparison of colours. The pixel therefore stays
    // black.
    EXPECT_TRUE(editor.StrokeTo({1, 1}, 1, true).IsRectEmpty()) << "the same pixel again";
    EXPECT_FALSE(editor.Picture().GetPixel(1, 1));
}

TEST(SymbolToolsRules, EllipseIsInscribedAndSymmetric)
{
    CSymbolEditor editor = Loaded(Blank(9, 7));
    // The band normalizes to {0, 0, 7, 5}, which covers x 0 to 6 and y 0 to 4 with its centre at
    // (3, 2).
    editor.DrawEllipse({7, 5, 0, 0}, 1, false); // dragged up and left
    const plat::MonoBitmap& p = editor.Picture();
    // The ellipse must touch the middle of each side of the band.
    for (const plat::Point touched : {plat::Point{3, 0}, {3, 4}, {0, 2}, {6, 2}})
        EXPECT_FALSE(p.GetPixel(touched.x, touched.y)) << touched.x << "," << touched.y;
    // These are the band's four corners, its centre, and two pixels just past the exclusive right
    // and bottom edges.
    for (const plat::Point clear : {plat::Point{0, 0}, {6, 0}, {0, 4}, {6, 4}, {3, 2}, {7, 2}, {3, 5}})
        EXPECT_TRUE(p.GetPixel(clear.x, clear.y)) << clear.x << "," << clear.y;
    // Each pixel is compared with the one opposite it through the centre: (x, y) goes to (6 - x, 4
    // - y), so (0, 2) is checked against (6, 2).
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(p.GetPixel(x, y), p.GetPixel(6 - x, 4 - y)) << x << "," << y;
}

// The area has 250,000 connected pixels. A fill that called itself once per pixel could go that
// deep and overrun the stack.
TEST(SymbolToolsRules, FillOfALargeBlankSymbolRunsWithoutRecursion)
{
    CSymbolEditor editor;
    ASSERT_TRUE(editor.Load(plat::MonoBitmap(500, 500), {}));
    editor.Fill({250, 250}, false);
    EXPECT_EQ(editor.Picture(), [] {
        plat::MonoBitmap black(500, 500);
        black.Fill({0, 0, 500, 500}, plat::RasterOp::Blackness);
        return black;
    }());
}

TEST(SymbolUndo, RestoresStepByStepAndKeepsAtMostTheLevels)
{
    CSymbolEditor editor = Loaded(Blank(4, 1));
    EXPECT_FALSE(editor.CanUndo()) << "nothing to undo right after loading";
    for (int x = 0; x < 4; ++x) {
        // PushUndo saves the picture as it is now, so it has to come before the stroke. With two
        // levels, the snapshots left after four strokes are those taken before the third and the
        // fourth, "##.." and "###.".
        editor.PushUndo(2);
        editor.BeginStroke();
        editor.StrokeTo({x, 0}, 1, false);
    }
    EXPECT_EQ(editor.UndoDepth(), 2);
    // The full row counts as saved from here, so the undo below leads away from the saved picture.
    editor.SetModified(false);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(ToArt(editor.Picture()), Art{"###."});
    EXPECT_TRUE(editor.IsModified()) << "an undo is a change";
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(ToArt(editor.Picture()), Art{"##.."});
    EXPECT_FALSE(editor.Undo()) << "older steps were dropped";

    editor.PushUndo(0);
    EXPECT_FALSE(editor.CanUndo()) << "no levels keep nothing";

    // This puts a step on the stack, so that the check after Load has something to see dropped.
    editor.PushUndo(5);
    ASSERT_TRUE(editor.Load(ArtBitmap(Blank(2, 2)), {}));
    EXPECT_FALSE(editor.CanUndo()) << "a new symbol starts without undo";
}

TEST(SymbolUndo, ModifiedMeansTheUndoPositionIsNotTheSavedOne)
{
    // One whole user step: snapshot first, then a fresh stroke, so that pixels of separate steps
    // are not joined.
    const auto stroke = [](CSymbolEditor& editor, int x, int levels = 5) {
        editor.PushUndo(levels);
        editor.BeginStroke();
        editor.StrokeTo({x, 0}, 1, false);
    };
    CSymbolEditor editor = Loaded(Blank(4, 1));
    stroke(editor, 0);
    EXPECT_TRUE(editor.IsModified());
    ASSERT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.IsModified()) << "back at the loaded picture";

    stroke(editor, 1);
    editor.SetModified(false); // saved here
    stroke(editor, 2);
    ASSERT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.IsModified()) << "back at the saved picture";
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.IsModified()) << "before the saved picture";
    // The depth is 1 again and the pixels equal the saved ones, but the saved step was undone and
    // replaced. Comparing depths alone would wrongly report the picture as unmodified.
    stroke(editor, 1);
    EXPECT_TRUE(editor.IsModified()) << "the same pixels by another way are another step";

    // With one level the saved picture's snapshot is dropped: it cannot be reached again.
    CSymbolEditor oneLevel = Loaded(Blank(4, 1));
    // The second push drops the blank snapshot, so one undo leads to "#..." and no further. The
    // stack is then as empty as after loading, but the picture is not the loaded one.
    stroke(oneLevel, 0, 1);
    stroke(oneLevel, 1, 1);
    ASSERT_TRUE(oneLevel.Undo());
    EXPECT_FALSE(oneLevel.Undo());
    EXPECT_TRUE(oneLevel.IsModified());
}

TEST(SymbolUndo, KeptWithinItsByteBoundOldestFirstAndOneStepForAHugePicture)
{
    // Pictures of a third, half and over all of the bound, undo levels to spare.
    struct Case
    {
        int height;
        int steps;
    };
    // The row size is asked of the bitmap itself, so the heights below fit however its rows are
    // laid out.
    const int rowBytes = plat::MonoBitmap(32767, 1).BytesPerRow();
    const auto rows = [rowBytes](double share) {
        return static_cast<int>(static_cast<double>(CSymbolEditor::kMaxUndoBytes) * share / rowBytes);
    };
    // Three snapshots of 0.3 fill 0.9 of the bound and a fourth would pass it. Two halves just
    // fit, as the row count is rounded down. A picture above the bound still keeps its one newest
    // step, so the last change can be undone.
    for (const Case c : {Case{rows(0.3), 3}, Case{rows(0.5), 2}, Case{rows(1.01), 1}}) {
        CSymbolEditor editor;
        ASSERT_TRUE(editor.Load(plat::MonoBitmap(32767, c.height), {}));
        for (int i = 0; i < 6; ++i) {
            // Fifty levels are more than the six pushes need, so only the byte bound can drop a
            // step.
            editor.PushUndo(50);
            editor.BeginStroke();
            editor.StrokeTo({i, 0}, 1, false);
        }
        EXPECT_EQ(editor.UndoDepth(), c.steps) << c.height;
        // The limit is the larger of the two, because the single step kept for a huge picture may
        // exceed the bound alone.
        EXPECT_LE(editor.UndoBytes(), std::max(CSymbolEditor::kMaxUndoBytes, editor.Picture().Bits().size()));
        for (int i = 0; i < c.steps; ++i)
            ASSERT_TRUE(editor.Undo());
        // The newest steps stayed: pixels 0 to 5 - steps are still black.
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(editor.Picture().GetPixel(x, 0), x >= 6 - c.steps) << c.height << " " << x;
        // Each undo gives back the bytes of its snapshot, so an empty stack must count zero.
        EXPECT_EQ(editor.UndoBytes(), 0u);
    }
}

TEST(SymbolClipboard, PasteIsCentredOnTheClickedColumnAndCutAtTheEdges)
{
    CSymbolEditor editor = Loaded(Blank(16, 3));
    editor.SetSelection({0, 0, 5, 1});
    ASSERT_TRUE(editor.Copy());
    // The clip is 5 wide and 1 high, so it starts two columns left of the click, 8 to 13
    // exclusive. Only the column is centred: the clicked row becomes the top row.
    EXPECT_EQ(editor.PastePlace({10, 1}), (plat::Rect{8, 1, 13, 2}));

    CSymbolEditor target = Loaded({"#....", "#...."});
    target.SetSelection({0, 0, 2, 2});
    ASSERT_TRUE(target.Copy()); // "#." twice: white pixels are copied too
    // With an even width the clicked column is the left one of the middle pair, so the 2 wide clip
    // starts at column 4. Its black column lands there; its white column and second row fall off
    // the picture.
    target.PlaceClipboard({4, 1});
    // Only the clip's lower right pixel lands inside, at (0, 0). It is white and clears the black
    // pixel there.
    target.PlaceClipboard({-1, -1});
    EXPECT_EQ(ToArt(target.Picture()), (Art{".....", "#...#"}));
}

TEST(SymbolClipboard, CutTakesTheSelectionAndLeavesItWhite)
{
    CSymbolEditor editor = Loaded({"####", "####"});
    editor.SetSelection({3, 2, 1, 0}); // normalized
    editor.ArmPaste();
    EXPECT_FALSE(editor.IsPasteArmed()) << "nothing to paste yet";
    // Cut pushes its own undo step, with 5 as the number of levels, so the Undo below needs no
    // push before it.
    ASSERT_TRUE(editor.Cut(5));
    EXPECT_EQ(ToArt(editor.Picture()), (Art{"#..#", "#..#"}));
    ASSERT_NE(editor.Clipboard(), nullptr);
    EXPECT_EQ(ToArt(*editor.Clipboard()), (Art{"##", "##"}));
    EXPECT_TRUE(editor.HasSelection()) << "the selection stays";
    EXPECT_TRUE(editor.IsModified());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(ToArt(editor.Picture()), (Art{"####", "####"}));

    editor.ArmPaste();
    EXPECT_TRUE(editor.IsPasteArmed());
    editor.SetModified(false);
    ASSERT_TRUE(editor.Copy());
    EXPECT_FALSE(editor.IsPasteArmed()) << "a copy disarms the paste";
    EXPECT_FALSE(editor.IsModified()) << "a copy changes nothing";

    ASSERT_TRUE(editor.Load(ArtBitmap({"."}), {}));
    EXPECT_TRUE(editor.IsClipFull()) << "the clipboard survives a change of symbol";
}

TEST(SymbolSelection, KeptToThePictureAndDeleteClearsItOrAll)
{
    CSymbolEditor editor = Loaded({"###", "###"});
    // The band reaches past the left and bottom edges and is cut to {0, 1, 2, 2}, the first two
    // pixels of row 1.
    editor.SetSelection({-2, 1, 2, 9});
    ASSERT_TRUE(editor.HasSelection());
    EXPECT_EQ(editor.Selection(), (plat::Rect{0, 1, 2, 2}));
    editor.DeletePixels(5);
    EXPECT_EQ(ToArt(editor.Picture()), (Art{"###", "..#"}));

    editor.SetSelection({5, 5, 6, 6});
    EXPECT_FALSE(editor.HasSelection()) << "a band off the picture selects nothing";
    // With no selection the whole picture is cleared. Like the delete before it, this takes one
    // undo step, which makes the depth 2.
    editor.DeletePixels(5);
    EXPECT_EQ(ToArt(editor.Picture()), (Art{"...", "..."}));
    EXPECT_EQ(editor.UndoDepth(), 2);

    editor.SelectAll();
    EXPECT_EQ(editor.Selection(), (plat::Rect{0, 0, 3, 2}));
}

} // namespace
