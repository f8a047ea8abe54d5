// Symbol mode's painting and mouse input: the view hands them to the
// symbol editor in symbol pixels and repaints what it changed.
#include "editview/colourblit.h"
#include "editview/drawtracker.h"
#include "editview/objecttracker.h"
#include "editview/symbolpainter.h"
#include "editview/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "platform/format.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>

namespace {

// The framework's idle text of the status bar.
constexpr int kIdleText = 57345;
// The cursor of the select tool; the others follow in tool order.
constexpr int kFirstToolCursor = 303;
// An armed paste shows this cursor whatever tool is chosen.
constexpr int kPasteCursor = 311;
// The scroll size without a symbol, and the margin around one.
constexpr plat::Size kEmptyScrollSize{20, 20};
// Added once to the scaled width and once to the height, not per side.
constexpr int kScrollMargin = 16;
// The selection's outline while another pane has the focus.
const QRgb kInactiveOutline = qRgb(0x80, 0x80, 0x80);

bool Holds(const MouseInput& input, Qt::MouseButton button)
{
    return (input.buttons & button) != 0;
}

} // namespace

plat::Point CViewEdit::SymbolPixelAt(const plat::Point& client) const
{
    const plat::Point scroll = GetScrollPosition();
    // A zoom below 1 counts as 1, here and in the other conversions of this kind, so that drawing
    // and mouse input agree and nothing divides by 0.
    const int zoom = std::max(1, m_settings.m_nSymbolZoom);
    // Integer division rounds towards zero: at zoom 8, -3 / 8 would give 0 and so hit the first
    // pixel, hence the sign tests below. Points past the right or bottom edge are not cut off
    // here; IsOnSymbol leaves them to IsOnPicture.
    const int x = client.x + scroll.x - kSymbolOrigin;
    const int y = client.y + scroll.y - kSymbolOrigin;
    // Left of or above the picture is no pixel of it, however close.
    return {x < 0 ? -1 : x / zoom, y < 0 ? -1 : y / zoom};
}

bool CViewEdit::IsOnSymbol(const plat::Point& client) const
{
    return m_symbol.IsOnPicture(SymbolPixelAt(client));
}

// An empty rectangle repaints the whole view, so a caller that wants no repaint when nothing
// changed must test for that itself.
void CViewEdit::InvalidateSymbolPixels(const plat::Rect& pixels)
{
    if (pixels.IsRectEmpty()) {
        viewport()->update();
        return;
    }
    const int zoom = std::max(1, m_settings.m_nSymbolZoom);
    // In document space, without the scroll position. Pixels 2 up to 5 at zoom 8 cover 16 to 40
    // from the origin, so the right and bottom edges lie just past the last pixel.
    InvalidateViewRect({pixels.left * zoom + kSymbolOrigin, pixels.top * zoom + kSymbolOrigin,
                        pixels.right * zoom + kSymbolOrigin, pixels.bottom * zoom + kSymbolOrigin});
}

void CViewEdit::UpdateSymbolScrollSizes()
{
    const int zoom = std::max(1, m_settings.m_nSymbolZoom);
    // A 48 x 32 symbol at zoom 4 gives 208 x 144.
    const plat::Size size = m_symbol.IsLoaded() ? plat::Size{m_symbol.Width() * zoom + kScrollMargin,
                                                             m_symbol.Height() * zoom + kScrollMargin}
                                                : kEmptyScrollSize;
    if (!(size == m_sizeScroll))
        SetScrollSizes(size);
}

// The layers returned point to m_feedback and m_symbolPixels, which are members so that they
// outlive this call. Without a symbol, or with its frame outside the area, only the background and
// the feedback are set.
ev::ViewLayers CViewEdit::PrepareSymbol(const QRect& area)
{
    ev::ViewLayers layers;
    layers.background = ev::ScreenColour(m_crBackground);
    layers.feedback = &m_feedback;
    UpdateSymbolScrollSizes();
    if (!m_symbol.IsLoaded())
        return layers;
    SymbolScene scene;
    scene.picture = &m_symbol.Picture();
    scene.zoom = std::max(1, m_settings.m_nSymbolZoom);
    scene.grid = m_settings.m_bSymbolGrid;
    scene.cell = {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
    scene.selection = m_symbol.HasSelection();
    scene.selected = m_symbol.Selection();
    scene.selectionColour =
        m_bActivePane ? ev::ScreenColour(m_settings.m_crBackgroundColor) : kInactiveOutline;
    const plat::Rect frame = SymbolFrameRect(scene);
    // Only the part of the frame inside the area is painted, and compositionAt tells where that
    // part belongs.
    const QRect shown = area.intersected(QRect(frame.left, frame.top, frame.Width(), frame.Height()));
    if (shown.isEmpty())
        return layers;
    m_symbolPixels = ev::ReusedPicture(m_symbolStore, shown.size());
    PaintSymbolArea(m_symbolPixels, {shown.x(), shown.y()}, scene);
    layers.composition = &m_symbolPixels;
    layers.compositionAt = {shown.x(), shown.y()};
    return layers;
}

int CViewEdit::ChooseCursorSymbol(const plat::Point& point) const
{
    if (!m_settings.m_bShowCursors || !IsOnSymbol(point))
        return kCursorArrow;
    if (m_symbol.IsPasteArmed())
        return kPasteCursor;
    // The clamp keeps a tool number out of range on a tool's cursor: -1 gives 303.
    return kFirstToolCursor + std::clamp(m_settings.m_nSymbolTool, 0, CSymbolEditor::kToolCount - 1);
}

void CViewEdit::OnLButtonDownSymbol(const MouseInput& input)
{
    if (!m_bMouseEnabled)
        return;
    // Comes before the test for the picture, so that a press beginning outside counts as a new one
    // and a stroke dragged in from there gets its own undo step.
    m_symbol.BeginPress();
    if (!IsOnSymbol(input.point))
        return;
    // An armed paste takes the click before any tool does.
    if (m_symbol.IsPasteArmed()) {
        PlaceSymbolPaste(input);
        return;
    }
    if (m_settings.m_nSymbolTool == SYMBOL_TOOL_SELECT) {
        SelectSymbolBand(input);
        return;
    }
    // The snapshot has to be taken before the tool changes the picture.
    PushPressUndo();
    ApplySymbolTool(input);
}

void CViewEdit::OnRButtonDownSymbol(const MouseInput& input)
{
    if (!m_bMouseEnabled)
        return;
    m_symbol.BeginPress();
    const int tool = m_settings.m_nSymbolTool;
    // The right button works only with these four tools; selecting and the shape tools ignore it,
    // and so does an armed paste.
    const bool freehandOrFill = tool == SYMBOL_TOOL_PENCIL || tool == SYMBOL_TOOL_ERASER ||
                                tool == SYMBOL_TOOL_BRUSH || tool == SYMBOL_TOOL_FILL;
    if (!freehandOrFill || !IsOnSymbol(input.point) || m_symbol.IsPasteArmed())
        return;
    PushPressUndo();
    ApplySymbolTool(input);
}

void CViewEdit::OnMouseMoveSymbol(const MouseInput& input)
{
    const auto status = [this](const std::string& text) {
        if (m_hooks.setStatusText)
            m_hooks.setStatusText(text);
    };
    if (!m_bMouseEnabled || !m_symbol.IsLoaded()) {
        status(plat::LoadResString(kIdleText));
        return;
    }
    if (!IsOnSymbol(input.point)) {
        // A stroke that leaves the picture and comes back is two strokes.
        m_symbol.BeginStroke();
        status(plat::LoadResString(kIdleText));
        return;
    }
    const plat::Point pixel = SymbolPixelAt(input.point);
    // Row first, then column, both counted from 1: the pixel x = 4, y = 2 shows as 3 and 5.
    status(plat::Format(plat::LoadResString(IDS_PIXEL_PANE), pixel.y + 1, pixel.x + 1));
    const int tool = m_settings.m_nSymbolTool;
    // Only the freehand tools go on painting while the mouse moves. No button is tested here, as
    // ApplySymbolTool returns at once when neither is held.
    if (tool == SYMBOL_TOOL_PENCIL || tool == SYMBOL_TOOL_ERASER ||
        (tool == SYMBOL_TOOL_BRUSH && !m_symbol.IsPasteArmed()))
        ApplySymbolTool(input);
}

void CViewEdit::PushSymbolUndo()
{
    m_symbol.PushUndo(m_settings.m_nUndoLevels);
}

// Meant for callers that may come by several times during one press, which is to be undone as a
// whole. PushSymbolUndo has no such limit and serves the paste, which happens once.
void CViewEdit::PushPressUndo()
{
    m_symbol.PushUndoOncePerPress(m_settings.m_nUndoLevels);
}

// Gives false when the tracker yields no band, and then leaves band untouched.
bool CViewEdit::TrackSymbolBand(int mode, const MouseInput& input, plat::Rect& band)
{
    CDrawTracker tracker(GetTrackGeometry(), mode);
    if (!TrackRubberBand(tracker, input.point))
        return false;
    // Fetched again after the tracking, so the corners are converted with the view as it is when
    // the drag ends.
    const TrackGeometry geo = GetTrackGeometry();
    const plat::Point from = geo.ClientToSymbol(tracker.m_rect.TopLeft());
    const plat::Point to = geo.ClientToSymbol(tracker.m_rect.BottomRight());
    band = {from.x, from.y, to.x, to.y};
    return true;
}

void CViewEdit::SelectSymbolBand(const MouseInput& input)
{
    const plat::Rect before = m_symbol.HasSelection() ? m_symbol.Selection() : plat::Rect{};
    plat::Rect band;
    if (TrackSymbolBand(DRAW_TRACK_PIXELS, input, band))
        m_symbol.SetSelection(band);
    else
        m_symbol.ClearSelection(); // a click drops the selection
    // Read back from the editor instead of taken from band, so the comparison uses the selection
    // as the editor holds it.
    const plat::Rect after = m_symbol.Selection();
    if (before == after)
        return;
    // The old and the new outline both need a repaint. The tests for empty matter, since an empty
    // rectangle would repaint the whole view.
    if (!before.IsRectEmpty())
        InvalidateSymbolPixels(before);
    if (!after.IsRectEmpty())
        InvalidateSymbolPixels(after);
}

// The clipboard follows the mouse from the click and lands where the button
// goes up.
void CViewEdit::PlaceSymbolPaste(const MouseInput& input)
{
    // Disarmed before anything can fail, so a missing clipboard or an abandoned drag uses up the
    // armed paste too.
    m_symbol.DisarmPaste();
    const plat::MonoBitmap* clip = m_symbol.Clipboard();
    if (clip == nullptr)
        return;
    PushSymbolUndo();
    const plat::Rect place = m_symbol.PastePlace(SymbolPixelAt(input.point));
    // The tracker gets its own copy of the clipboard picture, starting at the place worked out
    // from the click.
    CObjectTracker tracker(GetTrackGeometry(), OBJ_TRACK_PIXELS, place,
                           {{place, std::make_shared<const plat::MonoBitmap>(*clip)}});
    if (!TrackObjects(tracker, input.point, false))
        return;
    const plat::Point at = GetTrackGeometry().ClientToSymbol(tracker.m_rect.TopLeft());
    // The clipboard goes into the picture only here, after the tracking has succeeded; until then
    // only the tracker shows it.
    InvalidateSymbolPixels(m_symbol.PlaceClipboard(at));
}

void CViewEdit::ApplySymbolTool(const MouseInput& input)
{
    // With both buttons held the right one decides the colour.
    const bool right = Holds(input, Qt::RightButton);
    if (!m_symbol.IsLoaded() || (!Holds(input, Qt::LeftButton) && !right))
        return;
    const int tool = m_settings.m_nSymbolTool;
    const bool white = CSymbolEditor::PaintsWhite(tool, right);
    const plat::Point pixel = SymbolPixelAt(input.point);
    switch (tool) {
    case SYMBOL_TOOL_PENCIL:
    case SYMBOL_TOOL_ERASER:
    case SYMBOL_TOOL_BRUSH: {
        // The brush size applies to the brush alone; pencil and eraser are one pixel wide.
        const int size = tool == SYMBOL_TOOL_BRUSH ? m_settings.m_nBrushSize : 1;
        // A stroke that starts off the picture takes its snapshot here, before it paints.
        PushPressUndo();
        const plat::Rect changed = m_symbol.StrokeTo(pixel, size, white);
        if (!changed.IsRectEmpty())
            InvalidateSymbolPixels(changed);
        return;
    }
    case SYMBOL_TOOL_LINE:
    case SYMBOL_TOOL_RECTANGLE:
    case SYMBOL_TOOL_ELLIPSE: {
        // The whole drag runs inside TrackSymbolBand, so a single call completes the shape and
        // needs a fresh stroke to begin with.
        if (!m_symbol.IsStrokeFresh())
            return;
        // Indexed by the distance from the line tool, so the three tools must have consecutive
        // values in this order: a distance of 2 picks the ellipse.
        static constexpr int kTrackModes[] = {DRAW_TRACK_LINE, DRAW_TRACK_RECT, DRAW_TRACK_ELLIPSE};
        plat::Rect band;
        if (!TrackSymbolBand(kTrackModes[tool - SYMBOL_TOOL_LINE], input, band))
            return;
        const int width = m_settings.m_nLineWidth;
        plat::Rect changed;
        // A line takes the band's two corners as its end points, while the other shapes take the
        // band as their bounds.
        if (tool == SYMBOL_TOOL_LINE)
            changed = m_symbol.DrawLine(band.TopLeft(), band.BottomRight(), width, white);
        else if (tool == SYMBOL_TOOL_RECTANGLE)
            changed = m_symbol.DrawRectangle(band, width, white);
        else
            changed = m_symbol.DrawEllipse(band, width, white);
        m_symbol.EndStrokeHere(pixel);
        InvalidateSymbolPixels(changed);
        return;
    }
    case SYMBOL_TOOL_FILL:
        if (m_symbol.IsStrokeFresh())
            InvalidateSymbolPixels(m_symbol.Fill(pixel, white));
        return;
    // The select tool and unknown tool numbers paint nothing.
    default:
        return;
    }
}
