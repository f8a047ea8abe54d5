// The symbol tools on a context without a view: what each asks of it (the
// press snapshot, a dragged band, repaints) and what it leaves in the picture.
#include "editview/symbol/symboleditor.h"
#include "editview/symbol/symboltool.h"
#include "editview/trackers/drawtracker.h"
#include "tests/editview/pictureart.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using detest::Art;
using detest::ArtBitmap;

// Stands in for the view: it owns a real editor, answers TrackBand from a prepared band, and
// records what a tool asks for, so a test can check both the requests and the pixels.
class FakeContext final : public CSymbolToolContext
{
  public:
    FakeContext() { EXPECT_TRUE(editor.Load(ArtBitmap(Art(6, "......")), {})); }

    CSymbolEditor& Editor() override { return editor; }
    void PushPressUndo() override
    {
        // A freshly loaded editor is unmodified, so a modified one at this point means the tool
        // painted before it asked for the snapshot, and an undo would not restore the old picture.
        // The flag stays set once raised and has meaning for the first press on a new context.
        paintedBeforeSnapshot = paintedBeforeSnapshot || editor.IsModified();
        editor.PushUndoOncePerPress(10);
    }
    bool TrackBand(int trackMode, const MouseInput&, plat::Rect& out) override
    {
        trackModes.push_back(trackMode);
        // Without a band the drag yields nothing, and out is left as it was.
        if (!band)
            return false;
        out = *band;
        return true;
    }
    void RepaintPixels(const plat::Rect& pixels) override { repaints.push_back(pixels); }
    int BrushSize() const override { return 3; }
    int LineWidth() const override { return 1; }

    // Counts the pixels whose bit is clear, as white is the set state.
    int Black() const
    {
        int count = 0;
        for (int y = 0; y < editor.Height(); ++y)
            for (int x = 0; x < editor.Width(); ++x)
                count += editor.Picture().GetPixel(x, y) ? 0 : 1;
        return count;
    }

    // The members are public so that tests can set the band beforehand and read the records
    // afterwards.
    CSymbolEditor editor;
    std::optional<plat::Rect> band;
    std::vector<int> trackModes;
    std::vector<plat::Rect> repaints;
    bool paintedBeforeSnapshot = false;
};

const MouseInput kLeft{Qt::LeftButton, Qt::NoModifier, {0, 0}};

TEST(SymbolToolObjects, EachToolPressAsksTheContextForWhatItNeeds)
{
    struct Case
    {
        int tool;
        std::optional<plat::Rect> band;
        int black;     // pixels black after one press at (2, 2)
        int snapshots; // undo steps the press left
        std::vector<int> tracks;
    };
    // The brush size of 3 gives 9 pixels. The line's band holds its two end points, so x 0 to 3 is
    // 4 pixels, not 3. The rectangle gets no band and draws nothing, but still leaves a step,
    // because the snapshot is asked for before the drag. The ellipse's 8 are the 12 edge pixels of
    // a 4 by 4 square less its corners. The fill takes all 36.
    const Case cases[] = {
        {SYMBOL_TOOL_SELECT, plat::Rect{1, 1, 3, 3}, 0, 0, {DRAW_TRACK_PIXELS}},
        {SYMBOL_TOOL_PENCIL, std::nullopt, 1, 1, {}},
        {SYMBOL_TOOL_BRUSH, std::nullopt, 9, 1, {}},
        {SYMBOL_TOOL_LINE, plat::Rect{0, 0, 3, 0}, 4, 1, {DRAW_TRACK_LINE}},
        {SYMBOL_TOOL_RECTANGLE, std::nullopt, 0, 1, {DRAW_TRACK_RECT}},
        {SYMBOL_TOOL_ELLIPSE, plat::Rect{0, 0, 4, 4}, 8, 1, {DRAW_TRACK_ELLIPSE}},
        {SYMBOL_TOOL_FILL, std::nullopt, 36, 1, {}},
    };
    const SymbolTools tools = MakeSymbolTools();
    for (const Case& c : cases) {
        FakeContext context;
        context.band = c.band;
        context.editor.BeginPress();
        // The tool number is the index, so MakeSymbolTools must keep its objects in the order of
        // the SYMBOL_TOOL constants.
        tools[static_cast<std::size_t>(c.tool)]->Press(context, kLeft, {2, 2}, false);
        EXPECT_EQ(context.Black(), c.black) << c.tool;
        EXPECT_EQ(context.editor.UndoDepth(), c.snapshots) << c.tool;
        EXPECT_FALSE(context.paintedBeforeSnapshot) << c.tool;
        EXPECT_EQ(context.trackModes, c.tracks) << c.tool;
        // A repaint is expected where pixels changed, and also from the select tool, which
        // blackens nothing but has a new selection to show.
        EXPECT_EQ(context.repaints.empty(), c.black == 0 && c.tool != SYMBOL_TOOL_SELECT) << c.tool;
    }
}

TEST(SymbolToolObjects, ButtonsAndMovesFollowTheTool)
{
    const SymbolTools tools = MakeSymbolTools();
    for (int tool = 0; tool < CSymbolEditor::kToolCount; ++tool) {
        const CSymbolTool& t = *tools[static_cast<std::size_t>(tool)];
        const bool freehand =
            tool == SYMBOL_TOOL_PENCIL || tool == SYMBOL_TOOL_ERASER || tool == SYMBOL_TOOL_BRUSH;
        // Fill takes the right button as the freehand tools do, but acts on the press alone and
        // does not follow moves.
        EXPECT_EQ(t.TakesRightButton(), freehand || tool == SYMBOL_TOOL_FILL) << tool;
        EXPECT_EQ(t.FollowsMoves(false), freehand) << tool;
        // A paste waiting for its click stops the brush but not the pencil or eraser.
        EXPECT_EQ(t.FollowsMoves(true), freehand && tool != SYMBOL_TOOL_BRUSH) << tool;
    }
}

TEST(SymbolToolObjects, AShapeActsOncePerPress)
{
    const SymbolTools tools = MakeSymbolTools();
    FakeContext context;
    context.band = plat::Rect{0, 0, 5, 5};
    // One BeginPress covers both calls below, so they belong to the same press.
    context.editor.BeginPress();
    CSymbolTool& rectangle = *tools[SYMBOL_TOOL_RECTANGLE];
    rectangle.Press(context, kLeft, {5, 5}, false);
    const int drawn = context.Black();
    // The band covers 5 by 5 pixels, and its outline has 4 times 5 less the 4 corners counted
    // twice, 16.
    EXPECT_EQ(drawn, 16);
    rectangle.Apply(context, kLeft, {5, 5}, true);
    EXPECT_EQ(context.Black(), drawn) << "the second call of the same press draws nothing";
    // The second call did not even ask for a band, so the user would not be made to drag again.
    EXPECT_EQ(context.trackModes.size(), 1U);
}

} // namespace
