// The symbol tools: the select band, the freehand pens, the shapes dragged
// as a band, and the fill.
#include "editview/symbol/symboleditor.h"
#include "editview/symbol/symboltool.h"
#include "editview/trackers/drawtracker.h"

// This checks the count only. The order in MakeSymbolTools must also follow the SymbolTool values.
static_assert(std::tuple_size_v<SymbolTools> == CSymbolEditor::kToolCount);

// The snapshot comes before the first pixel changes, so undo brings back the picture as it was at
// the press.
void CSymbolTool::Press(CSymbolToolContext& context, const MouseInput& input, const plat::Point& pixel,
                        bool white)
{
    context.PushPressUndo();
    Apply(context, input, pixel, white);
}

namespace {

class CSymbolSelectTool final : public CSymbolTool
{
  public:
    // Replaces the base press so that selecting pushes no undo step. The old selection is copied
    // by value, because the editor's own one changes below.
    void Press(CSymbolToolContext& context, const MouseInput& input, const plat::Point&, bool) override
    {
        CSymbolEditor& editor = context.Editor();
        const plat::Rect before = editor.HasSelection() ? editor.Selection() : plat::Rect{};
        plat::Rect band;
        if (context.TrackBand(DRAW_TRACK_PIXELS, input, band))
            editor.SetSelection(band);
        else
            editor.ClearSelection(); // a click drops the selection
        // Read back from the editor instead of using band, since SetSelection normalizes it and
        // keeps it to the picture.
        const plat::Rect after = editor.Selection();
        if (before == after)
            return;
        // Both areas are repainted, the old one to remove its outline. Empty rectangles are
        // skipped because RepaintPixels takes one without a size as the whole view.
        if (!before.IsRectEmpty())
            context.RepaintPixels(before);
        if (!after.IsRectEmpty())
            context.RepaintPixels(after);
    }
    void Apply(CSymbolToolContext&, const MouseInput&, const plat::Point&, bool) override {}
};

// Pencil, eraser and brush: a pen joined to the stroke's last pixel.
class CSymbolPenTool final : public CSymbolTool
{
  public:
    explicit CSymbolPenTool(bool brush) : m_bBrush(brush) {}
    void Apply(CSymbolToolContext& context, const MouseInput&, const plat::Point& pixel, bool white) override
    {
        const int size = m_bBrush ? context.BrushSize() : 1;
        // A stroke that starts off the picture takes its snapshot here, before it paints.
        context.PushPressUndo();
        // A repeated pixel gives an empty rectangle. It must not reach RepaintPixels, or such a
        // mouse move would repaint the whole view.
        const plat::Rect changed = context.Editor().StrokeTo(pixel, size, white);
        if (!changed.IsRectEmpty())
            context.RepaintPixels(changed);
    }
    bool TakesRightButton() const override { return true; }
    // The brush stops while a paste waits for its click.
    bool FollowsMoves(bool pasteArmed) const override { return !m_bBrush || !pasteArmed; }

  private:
    bool m_bBrush;
};

enum class Shape { Line, Rectangle, Ellipse };

// Line, rectangle and ellipse: once per press, over the band dragged.
class CSymbolShapeTool final : public CSymbolTool
{
  public:
    explicit CSymbolShapeTool(Shape shape) : m_shape(shape) {}
    void Apply(CSymbolToolContext& context, const MouseInput& input, const plat::Point& pixel,
               bool white) override
    {
        CSymbolEditor& editor = context.Editor();
        // EndStrokeHere below ends the freshness, so a further call within the same press draws
        // nothing. A cancelled drag returns before that and leaves the stroke fresh.
        if (!editor.IsStrokeFresh())
            return;
        plat::Rect band;
        if (!context.TrackBand(TrackMode(), input, band))
            return;
        const int width = context.LineWidth();
        plat::Rect changed;
        // A line takes the corners as its two ends, so the band must stay unnormalized here: a
        // drag from (2,9) to (7,3) would otherwise become a line from (2,3) to (7,9).
        if (m_shape == Shape::Line)
            changed = editor.DrawLine(band.TopLeft(), band.BottomRight(), width, white);
        else if (m_shape == Shape::Rectangle)
            changed = editor.DrawRectangle(band, width, white);
        else
            changed = editor.DrawEllipse(band, width, white);
        editor.EndStrokeHere(pixel);
        context.RepaintPixels(changed);
    }

  private:
    int TrackMode() const
    {
        if (m_shape == Shape::Line)
            return DRAW_TRACK_LINE;
        return m_shape == Shape::Rectangle ? DRAW_TRACK_RECT : DRAW_TRACK_ELLIPSE;
    }

    Shape m_shape;
};

class CSymbolFillTool final : public CSymbolTool
{
  public:
    void Apply(CSymbolToolContext& context, const MouseInput&, const plat::Point& pixel, bool white) override
    {
        CSymbolEditor& editor = context.Editor();
        // The snapshot comes from the base Press, as this tool pushes none itself.
        if (editor.IsStrokeFresh())
            context.RepaintPixels(editor.Fill(pixel, white));
    }
    bool TakesRightButton() const override { return true; }
};

} // namespace

SymbolTools MakeSymbolTools()
{
    // Pencil and eraser are the same pen of size 1; they differ only through the white argument
    // they are given, for which PaintsWhite has the eraser's rule.
    return {std::make_unique<CSymbolSelectTool>(),
            std::make_unique<CSymbolPenTool>(false),
            std::make_unique<CSymbolPenTool>(false),
            std::make_unique<CSymbolPenTool>(true),
            std::make_unique<CSymbolShapeTool>(Shape::Line),
            std::make_unique<CSymbolShapeTool>(Shape::Rectangle),
            std::make_unique<CSymbolShapeTool>(Shape::Ellipse),
            std::make_unique<CSymbolFillTool>()};
}
