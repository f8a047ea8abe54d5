// State mode's window side: painting the state editor's page, the mouse
// handed to it in document space, the drag picture that follows the mouse,
// and the state commands. What state mode does lives in CStateEditor.
#include "editview/colourblit.h"
#include "editview/statedraw.h"
#include "editview/statelibrary.h"
#include "editview/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "model/statecaptions.h"
#include "platform/format.h"
#include "platform/stringtable.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// StateGrid describes the tile layout, and painting, hit tests and mouse presses all use it, so
// they agree on where a tile lies. Client points get the scroll position added before they reach
// m_states, and item rectangles have it subtracted on the way back. The state editor answers mouse
// input with a StateMouseResult, which ApplyStateMouse turns into repaints and mouse capture.
// BuildStateCommands ties the folder and apply commands to their handlers and enable tests.
constexpr int ID_STATE_FOLDER_FIRST = 2950;
constexpr int ID_STATE_FOLDER_LAST = 2959;
constexpr int ID_STATE_FOLDER_DIALOG = 2061;
constexpr int ID_APPLY_STATES = 2062;
// "%s: %d x %d cells"
constexpr int kHeaderFormat = 3127;
// Tiles while the library does not say how large the gallery's cells are.
constexpr int kDefaultItemSize = 40;

} // namespace

// The view owns the library and the state editor gets a plain pointer to it, so the two must be
// changed together. A null library is passed on as null.
void CViewEdit::SetStateLibrary(std::unique_ptr<CStateLibrary> library)
{
    m_pStateLibrary = std::move(library);
    m_states.SetLibrary(m_pStateLibrary.get());
}

void CViewEdit::SetSmallFont(const QFont& font)
{
    m_fontSmall = font;
    viewport()->update();
}

std::string CViewEdit::GetStateCaption(int infoKind, int state)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::GetStateCaption(infoKind, state);
}

bool CViewEdit::IsStateAllowed(int infoKind, int state)
{
    return ::IsStateAllowed(infoKind, state);
}

bool CViewEdit::LoadStateGallery()
{
    const bool loaded = m_states.LoadStateGallery();
    viewport()->update();
    return loaded;
}

void CViewEdit::ClearStateGallery()
{
    m_states.ClearStateGallery();
}

bool CViewEdit::SortStateGallery()
{
    return m_states.SortStateGallery();
}

// Built anew for each call, so a resized viewport or another item size counts at once. Tiles are
// square.
StateTileGrid CViewEdit::StateGrid() const
{
    const int size = m_pStateLibrary != nullptr ? m_pStateLibrary->ItemSize() : kDefaultItemSize;
    return {ViewportPixels().cx, size, size};
}

int CViewEdit::HitTestStates(int x, int y) const
{
    // With the view scrolled down by 100, a click at (10, 20) tests the document point (10, 120).
    const plat::Point scroll = GetScrollPosition();
    return m_states.HitTestStates({x + scroll.x, y + scroll.y}, StateGrid());
}

plat::Rect CViewEdit::GetStateItemRect(int index) const
{
    plat::Rect rc = m_states.GetStateItemRect(index, StateGrid());
    // An empty rectangle has no place to convert and goes back as it came.
    if (!rc.IsRectEmpty()) {
        const plat::Point scroll = GetScrollPosition();
        rc.OffsetRect(-scroll.x, -scroll.y);
    }
    return rc;
}

void CViewEdit::PaintStates(QPainter& painter, const QRect& client, const QRect& area)
{
    const StateTileGrid grid = StateGrid();
    const plat::Size size = m_states.DocumentSize(grid);
    // Compared first, so that a paint with an unchanged size leaves the scroll bars alone.
    if (size != m_sizeScroll)
        SetScrollSizes(size);

    ev::StateDrawStyle style;
    style.magnify = m_settings.m_bGalMagnify;
    // Names need magnifying to be on as well as their own setting.
    style.showNames = m_settings.m_bGalMagnify && m_settings.m_bSymMagText;
    style.magMin = m_settings.m_nSymMagMin;
    style.magMax = m_settings.m_nSymMagMax;
    style.activePane = m_bActivePane;
    style.background = ev::ScreenColour(m_crBackground);
    style.font = m_fontSmall;
    // Changes the copy in style; m_fontSmall keeps its own strategy.
    style.font.setStyleStrategy(QFont::NoAntialias);
    // Pixels become character cells: an object 32 pixels wide with characters of 8 counts as 4
    // cells. std::max keeps a character size of 0 from being a divisor.
    const std::string header =
        plat::Format(plat::LoadResString(kHeaderFormat), m_states.m_strStateObjectText,
                     m_states.m_nStateObjectWidth / std::max(1, m_env.m_geometry.charWidth),
                     m_states.m_nStateObjectHeight / std::max(1, m_env.m_geometry.charHeight));

    // All drawing goes into this picture, as large as the area, and reaches the screen in one step
    // at the end.
    QImage picture = ev::ReusedPicture(m_viewPixels, area.size());
    picture.fill(style.background);
    {
        // The block ends this painter before the finished picture is drawn to the view.
        QPainter canvas(&picture);
        // Lets the drawing below use document coordinates: with the area starting at y = 100, a
        // tile at y = 120 lands in row 20 of the picture.
        canvas.translate(-area.topLeft());
        if (m_states.m_bStateObjectLoaded)
            ev::DrawStates(canvas, m_states, grid, area, header, style);
        if (const plat::MonoBitmap* dragged = m_states.GetDragBitmap()) {
            // White shows through, so the tiles are seen under the picture.
            QImage image = dragged->ToImage();
            image.setColorTable({qRgb(0, 0, 0), qRgba(0, 0, 0, 0)});
            const plat::Rect at = StateDragImageRect();
            canvas.drawImage(QPoint(at.left, at.top), image);
        }
    }
    ev::DrawViewPixels(painter, picture, client.topLeft());
}

// In document space, as m_ptStateDrag has the scroll position added: a 32 x 16 picture with the
// cursor at (100, 50) covers (68, 34) to (100, 50).
plat::Rect CViewEdit::StateDragImageRect() const
{
    const plat::MonoBitmap* dragged = m_states.GetDragBitmap();
    if (dragged == nullptr)
        return {};
    // The cursor holds the picture at its bottom-right corner.
    return {m_ptStateDrag.x - dragged->Width(), m_ptStateDrag.y - dragged->Height(), m_ptStateDrag.x,
            m_ptStateDrag.y};
}

void CViewEdit::MoveStateDragImage(const plat::Point& client)
{
    const plat::Point scroll = GetScrollPosition();
    // The rectangle is derived from m_ptStateDrag, so the old place must be marked before the
    // point moves, or the picture would leave a trail.
    InvalidateViewRect(StateDragImageRect());
    m_ptStateDrag = {client.x + scroll.x, client.y + scroll.y};
    InvalidateViewRect(StateDragImageRect());
}

void CViewEdit::ApplyStateMouse(const StateMouseResult& result)
{
    for (const plat::Rect& rc : result.repaint)
        InvalidateViewRect(rc);
    // repaint() paints before it returns, where update() would wait for the event loop.
    if (result.updateNow)
        viewport()->repaint();
    if (result.capture)
        viewport()->grabMouse();
    // The end of a drag repaints the whole view instead of tracing where the picture was last.
    if (result.dragEnded)
        viewport()->update();
    // Releases only a grab that the viewport itself holds; another widget's grab is left alone.
    if (result.release && QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
}

void CViewEdit::OnLButtonDownStates(const MouseInput& input)
{
    const plat::Point scroll = GetScrollPosition();
    ApplyStateMouse(
        m_states.OnLButtonDown({input.point.x + scroll.x, input.point.y + scroll.y}, StateGrid()));
}

void CViewEdit::OnLButtonUpStates(const MouseInput& input)
{
    const plat::Point scroll = GetScrollPosition();
    ApplyStateMouse(m_states.OnLButtonUp({input.point.x + scroll.x, input.point.y + scroll.y}, StateGrid()));
    OnButtonUpEnableMouse(input);
}

void CViewEdit::OnMouseMoveStates(const MouseInput& input)
{
    // The editor learns only whether the left button is held; the position is followed here, by
    // MoveStateDragImage.
    const StateMouseResult result = m_states.OnMouseMove((input.buttons & Qt::LeftButton) != 0);
    ApplyStateMouse(result);
    // Read after OnMouseMove, so the drag state already reflects this move.
    if (m_states.m_bStateDragging)
        MoveStateDragImage(input.point);
}

void CViewEdit::BuildStateCommands()
{
    // The state commands keep their marks in every mode but act only in state mode.
    for (plat::CommandMap& map : m_commands) {
        map.OnRange(
            ID_STATE_FOLDER_FIRST, ID_STATE_FOLDER_LAST, [this](int id) { OnSelStateFolder(id); },
            [this](plat::CmdUI& ui) { OnUpdateSelStateFolder(ui); });
        map.On(
            ID_STATE_FOLDER_DIALOG, [this](int) { OnChooseStateFolder(); },
            [this](plat::CmdUI& ui) {
                ui.Enable(ModeIndex() == EDIT_MODE_STATE && static_cast<bool>(m_hooks.chooseStateFolder));
            });
        map.On(
            ID_APPLY_STATES, [this](int) { OnApplyStates(); },
            [this](plat::CmdUI& ui) { OnUpdateApplyStates(ui); });
    }
}

void CViewEdit::OnSelStateFolder(int id)
{
    if (ModeIndex() != EDIT_MODE_STATE)
        return;
    // The folder index counts from 0: id 2953 stands for folder 3.
    if (m_states.SelectStateFolder(id - ID_STATE_FOLDER_FIRST, m_settings.m_strSelDynGallery))
        viewport()->update();
}

void CViewEdit::OnUpdateSelStateFolder(plat::CmdUI& ui) const
{
    // Without a library the path is empty, which disables the entry below.
    const std::string path =
        m_pStateLibrary != nullptr ? m_pStateLibrary->StaticGalleryPath(ui.id - ID_STATE_FOLDER_FIRST) : "";
    ui.Enable(ModeIndex() == EDIT_MODE_STATE && !path.empty());
    // Enable has to come first, as the mark depends on ui.enabled.
    ui.SetRadio(ui.enabled && path == m_settings.m_strSelDynGallery);
}

void CViewEdit::OnChooseStateFolder()
{
    if (ModeIndex() == EDIT_MODE_STATE && m_hooks.chooseStateFolder)
        m_hooks.chooseStateFolder();
}

// Having nothing to apply counts as success, so false can come only from the state editor's own
// OnApplyStates.
bool CViewEdit::OnApplyStates()
{
    return !m_states.CanApply() || m_states.OnApplyStates();
}

void CViewEdit::OnUpdateApplyStates(plat::CmdUI& ui) const
{
    ui.Enable(ModeIndex() == EDIT_MODE_STATE && m_states.CanApply());
}
