// Symbol mode's painting and mouse input: the view hands them over in
// client points, the mode works the symbol editor in symbol pixels through
// the current tool and repaints what changed.
#include "editview/view/symbolmode.h"

#include "editview/canvas/colourblit.h"
#include "editview/symbol/symbolpainter.h"
#include "editview/trackers/drawtracker.h"
#include "editview/trackers/objecttracker.h"
#include "editview/view/viewedit.h"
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
constexpr int kPasteCursor = 311;
// The scroll size without a symbol, and the margin around one.
constexpr plat::Size kEmptyScrollSize{20, 20};
constexpr int kScrollMargin = 16;
// The selection's outline while another pane has the focus.
const QRgb kInactiveOutline = qRgb(0x80, 0x80, 0x80);

bool Holds(const MouseInput& input, Qt::MouseButton button)
{
    return (input.buttons & button) != 0;
}

} // namespace

CSymbolMode::CSymbolMode(CViewEdit& view, CEditorSettings& settings, const CDeviceEnvironment& env)
    : m_view(view), m_settings(settings), m_env(env), m_tools(MakeSymbolTools())
{
}

bool CSymbolMode::IsInForce() const
{
    return m_view.IsModeInForce(*this);
}

// The number comes from the settings and is checked before it is used as an index, so callers must
// be ready for null.
CSymbolTool* CSymbolMode::CurrentTool() const
{
    const int tool = m_settings.m_nSymbolTool;
    if (tool < 0 || tool >= static_cast<int>(m_tools.size()))
        return nullptr;
    return m_tools[static_cast<std::size_t>(tool)].get();
}

// Adds the scroll position, takes off the origin and divides by the zoom. At zoom 8, a point 17
// right of the origin is pixel 2. A negative offset needs its own case, since -3 / 8 is 0 in C++
// and would hit the first column.
plat::Point CSymbolMode::SymbolPixelAt(const plat::Point& client) const
{
    const plat::Point scroll = m_view.GetScrollPosition();
    const int zoom = std::max(1, m_settings.m_nSymbolZoom);
    const int x = client.x + scroll.x - kSymbolOrigin;
    const int y = client.y + scroll.y - kSymbolOrigin;
    // Left of or above the picture is no pixel of it, however close.
    return {x < 0 ? -1 : x / zoom, y < 0 ? -1 : y / zoom};
}

bool CSymbolMode::IsOnSymbol(const plat::Point& client) const
{
    return m_symbol.IsOnPicture(SymbolPixelAt(client));
}

// The way back from SymbolPixelAt, in document space: at zoom 8, pixels 2 to 4 cover 16 to 32
// beyond the origin. An empty rectangle repaints the whole viewport instead of nothing.
void CSymbolMode::RepaintPixels(const plat::Rect& pixels)
{
    if (pixels.IsRectEmpty()) {
        m_view.viewport()->update();
        return;
    }
    const int zoom = std::max(1, m_settings.m_nSymbolZoom);
    m_view.InvalidateViewRect({pixels.left * zoom + kSymbolOrigin, pixels.top * zoom + kSymbolOrigin,
                               pixels.right * zoom + kSymbolOrigin, pixels.bottom * zoom + kSymbolOrigin});
}

// The outline's colour depends on whether the pane is active, so a change of focus has to repaint
// the selection.
void CSymbolMode::RepaintFocusMarks()
{
    if (m_symbol.IsLoaded() && m_symbol.HasSelection())
        RepaintPixels(m_symbol.Selection());
}

// A symbol 40 pixels wide at zoom 8 needs 40 * 8 + 16 = 336. The viewport's width plays no part.
plat::Size CSymbolMode::ScrollSize(int) const
{
    const int zoom = std::max(1, m_settings.m_nSymbolZoom);
    return m_symbol.IsLoaded()
               ? plat::Size{m_symbol.Width() * zoom + kScrollMargin, m_symbol.Height() * zoom + kScrollMargin}
               : kEmptyScrollSize;
}

void CSymbolMode::ShowTakenOver()
{
    if (!m_view.IsModeInForce(*this))
        return;
    m_view.ScrollToPosition({0, 0});
    m_view.FitScrollSizes();
    m_view.viewport()->update();
}

// Without a symbol only the view's plain layers are painted. With one, just the part of its frame
// inside area is drawn, so the cost follows what is visible and not the zoomed size.
void CSymbolMode::Paint(const QRect& client, const QRect& area)
{
    ev::ViewLayers layers = m_view.PlainLayers();
    if (m_symbol.IsLoaded()) {
        SymbolScene scene;
        scene.picture = &m_symbol.Picture();
        scene.zoom = std::max(1, m_settings.m_nSymbolZoom);
        scene.grid = m_settings.m_bSymbolGrid;
        scene.cell = {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
        scene.selection = m_symbol.HasSelection();
        scene.selected = m_symbol.Selection();
        scene.selectionColour =
            m_view.m_bActivePane ? ev::ScreenColour(m_settings.m_crBackgroundColor) : kInactiveOutline;
        const plat::Rect frame = SymbolFrameRect(scene);
        const QRect shown = area.intersected(QRect(frame.left, frame.top, frame.Width(), frame.Height()));
        if (!shown.isEmpty()) {
            m_symbolPixels = ev::ReusedPicture(m_symbolStore, shown.size());
            PaintSymbolArea(m_symbolPixels, {shown.x(), shown.y()}, scene);
            // The layers hold a pointer, so the picture has to outlast this block; being a member,
            // it is still there when PaintLayers reads it.
            layers.composition = &m_symbolPixels;
            layers.compositionAt = {shown.x(), shown.y()};
        }
    }
    m_view.PaintLayers(client, area, layers);
}

// An armed paste goes before the tool, as it does for a click. The tool number is clamped, so -1
// still gives cursor 303.
int CSymbolMode::ChooseCursor(const plat::Point& point) const
{
    if (!m_settings.m_bShowCursors || !IsOnSymbol(point))
        return kCursorArrow;
    if (m_symbol.IsPasteArmed())
        return kPasteCursor;
    return kFirstToolCursor + std::clamp(m_settings.m_nSymbolTool, 0, CSymbolEditor::kToolCount - 1);
}

bool CSymbolMode::PaintsWhite(const MouseInput& input) const
{
    return CSymbolEditor::PaintsWhite(m_settings.m_nSymbolTool, Holds(input, Qt::RightButton));
}

int CSymbolMode::Zoom() const
{
    return m_settings.m_nSymbolZoom;
}

bool CSymbolMode::Enter(bool)
{
    return true;
}

// The press is begun before any other test but the enabled one, so that PushPressUndo can count
// one undo step per press. An armed paste takes the click and the tool does not see it.
bool CSymbolMode::OnLButtonDown(const MouseInput& input)
{
    if (!m_view.m_bMouseEnabled)
        return true;
    m_symbol.BeginPress();
    if (!IsOnSymbol(input.point))
        return true;
    if (m_symbol.IsPasteArmed()) {
        PlaceSymbolPaste(input);
        return true;
    }
    const plat::Point pixel = SymbolPixelAt(input.point);
    if (CSymbolTool* tool = CurrentTool())
        tool->Press(*this, input, pixel, PaintsWhite(input));
    else
        PushPressUndo();
    return true;
}

// Unlike the left button, which leaves the press to the tool, this pushes the undo step itself and
// then applies the tool, provided the tool takes the right button. It does nothing while a paste
// is armed.
bool CSymbolMode::OnRButtonDown(const MouseInput& input)
{
    if (!m_view.m_bMouseEnabled)
        return true;
    m_symbol.BeginPress();
    CSymbolTool* tool = CurrentTool();
    if (tool == nullptr || !tool->TakesRightButton() || !IsOnSymbol(input.point) || m_symbol.IsPasteArmed())
        return true;
    PushPressUndo();
    ApplySymbolTool(input);
    return true;
}

bool CSymbolMode::OnLButtonUp(const MouseInput& input)
{
    m_view.OnButtonUpEnableMouse(input);
    return true;
}

bool CSymbolMode::OnRButtonUp(const MouseInput& input)
{
    m_view.OnButtonUpEnableMouse(input);
    return true;
}

void CSymbolMode::OnLButtonDblClk(const MouseInput& input)
{
    m_view.BackToLayout(input);
}

// Shows the pixel under the cursor in the status bar and lets a tool that follows moves go on
// working. The idle text returns when the mouse is disabled, no symbol is loaded or the cursor is
// off the picture.
void CSymbolMode::OnMouseMove(const MouseInput& input)
{
    const auto status = [this](const std::string& text) {
        if (m_view.m_hooks.setStatusText)
            m_view.m_hooks.setStatusText(text);
    };
    if (!m_view.m_bMouseEnabled || !m_symbol.IsLoaded()) {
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
    // Row before column, both counted from 1: pixel x 4, y 2 is passed as 3, 5.
    status(plat::Format(plat::LoadResString(IDS_PIXEL_PANE), pixel.y + 1, pixel.x + 1));
    const CSymbolTool* tool = CurrentTool();
    // A move without a button held changes nothing, because ApplySymbolTool checks the buttons
    // itself.
    if (tool != nullptr && tool->FollowsMoves(m_symbol.IsPasteArmed()))
        ApplySymbolTool(input);
}

void CSymbolMode::PushSymbolUndo()
{
    m_symbol.PushUndo(m_settings.m_nUndoLevels);
}

void CSymbolMode::PushPressUndo()
{
    m_symbol.PushUndoOncePerPress(m_settings.m_nUndoLevels);
}

int CSymbolMode::BrushSize() const
{
    return m_settings.m_nBrushSize;
}

int CSymbolMode::LineWidth() const
{
    return m_settings.m_nLineWidth;
}

// Runs layout mode's tracking for a tool and turns the result into symbol pixels. band is written
// only on success, and its corners are the pixels under the tracked rectangle's corners.
bool CSymbolMode::TrackBand(int trackMode, const MouseInput& input, plat::Rect& band)
{
    CDrawTracker tracker(m_view.LayoutMode().TrackingGeometry(), trackMode);
    if (!m_view.LayoutMode().TrackBand(tracker, input.point))
        return false;
    // Read again after tracking, so the corners are converted with the geometry in force when the
    // drag ends.
    const TrackGeometry geo = m_view.LayoutMode().TrackingGeometry();
    const plat::Point from = geo.ClientToSymbol(tracker.m_rect.TopLeft());
    const plat::Point to = geo.ClientToSymbol(tracker.m_rect.BottomRight());
    band = {from.x, from.y, to.x, to.y};
    return true;
}

// The clipboard follows the mouse from the click and lands where the button
// goes up.
void CSymbolMode::PlaceSymbolPaste(const MouseInput& input)
{
    // Disarmed before anything can return, so one click uses up the paste whatever comes of it.
    m_symbol.DisarmPaste();
    const plat::MonoBitmap* clip = m_symbol.Clipboard();
    if (clip == nullptr)
        return;
    // The undo step must hold the picture as it was before PlaceClipboard changes it.
    PushSymbolUndo();
    const plat::Rect place = m_symbol.PastePlace(SymbolPixelAt(input.point));
    // The tracker gets its own copy of the clipboard picture, so it does not depend on the
    // editor's bitmap during the drag.
    CObjectTracker tracker(m_view.LayoutMode().TrackingGeometry(), OBJ_TRACK_PIXELS, place,
                           {{place, std::make_shared<const plat::MonoBitmap>(*clip)}});
    if (!m_view.LayoutMode().TrackObjects(tracker, input.point, false))
        return;
    // Only the top-left corner of the tracked rectangle decides where the clipboard lands;
    // PlaceClipboard returns the pixels to repaint.
    const plat::Point at = m_view.LayoutMode().TrackingGeometry().ClientToSymbol(tracker.m_rect.TopLeft());
    RepaintPixels(m_symbol.PlaceClipboard(at));
}

// Shared by right presses and by moves. It needs a loaded symbol, a held button and a valid tool,
// but leaves the undo step and the test for being on the picture to its caller. With both buttons
// held, the right one is what PaintsWhite sees.
void CSymbolMode::ApplySymbolTool(const MouseInput& input)
{
    const bool right = Holds(input, Qt::RightButton);
    if (!m_symbol.IsLoaded() || (!Holds(input, Qt::LeftButton) && !right))
        return;
    CSymbolTool* tool = CurrentTool();
    if (tool == nullptr)
        return;
    tool->Apply(*this, input, SymbolPixelAt(input.point), PaintsWhite(input));
}
