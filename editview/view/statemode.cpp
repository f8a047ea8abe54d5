// State mode's window side: painting the state editor's page, the mouse
// handed to it in document space, the drag picture that follows the mouse,
// and the state commands. What state mode does lives in CStateEditor.
#include "editview/view/statemode.h"

#include "editview/canvas/colourblit.h"
#include "editview/state/statedraw.h"
#include "editview/state/statelibrary.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "model/statecaptions.h"
#include "platform/format.h"
#include "platform/stringtable.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int ID_STATE_FOLDER_FIRST = 2950;
constexpr int ID_STATE_FOLDER_LAST = 2959;
constexpr int ID_STATE_FOLDER_DIALOG = 2061;
constexpr int ID_APPLY_STATES = 2062;
// "%s: %d x %d cells"
constexpr int kHeaderFormat = 3127;
// Tiles while the library does not say how large the gallery's cells are.
constexpr int kDefaultItemSize = 40;

} // namespace

CStateMode::CStateMode(CViewEdit& view, CEditorSettings& settings, const CDeviceEnvironment& env)
    : m_view(view), m_settings(settings), m_env(env), m_states(settings, nullptr)
{
}

// Defaulted here, where CStateLibrary is a complete type, because the header only declares it and
// the unique_ptr has to delete it.
CStateMode::~CStateMode() = default;

bool CStateMode::IsInForce() const
{
    return m_view.IsModeInForce(*this);
}

// The mode owns the library and the editor gets only a plain pointer to it, so the two are set
// together here.
void CStateMode::SetStateLibrary(std::unique_ptr<CStateLibrary> library)
{
    m_pStateLibrary = std::move(library);
    m_states.SetLibrary(m_pStateLibrary.get());
}

void CStateMode::SetSmallFont(const QFont& font)
{
    m_fontSmall = font;
    m_view.viewport()->update();
}

bool CStateMode::LoadStateGallery()
{
    const bool loaded = m_states.LoadStateGallery();
    m_view.FitScrollSizes();
    m_view.viewport()->update();
    return loaded;
}

// The gallery is loaded first since the scroll sizes depend on what the editor then holds; the
// view goes to the top last.
void CStateMode::ShowTakenOver()
{
    if (!IsInForce())
        return;
    m_states.LoadStateGallery();
    m_view.FitScrollSizes();
    m_view.ScrollToPosition({0, 0});
    m_view.viewport()->update();
}

StateTileGrid CStateMode::StateGrid() const
{
    return StateGridAt(m_view.ViewportPixels().cx);
}

// Tiles are square. Without a library, a width of 400 gives the grid {400, 40, 40}.
StateTileGrid CStateMode::StateGridAt(int width) const
{
    const int size = m_pStateLibrary != nullptr ? m_pStateLibrary->ItemSize() : kDefaultItemSize;
    return {width, size, size};
}

// The width comes from the caller, so a size can be worked out for a width the viewport does not
// have at the moment.
plat::Size CStateMode::ScrollSize(int width) const
{
    return m_states.DocumentSize(StateGridAt(width));
}

int CStateMode::HitTestStates(int x, int y) const
{
    const plat::Point scroll = m_view.GetScrollPosition();
    return m_states.HitTestStates({x + scroll.x, y + scroll.y}, StateGrid());
}

// The inverse of the shift in HitTestStates: the editor answers in document space and the scroll
// position is taken off. An empty rectangle is returned as it came.
plat::Rect CStateMode::GetStateItemRect(int index) const
{
    plat::Rect rc = m_states.GetStateItemRect(index, StateGrid());
    if (!rc.IsRectEmpty()) {
        const plat::Point scroll = m_view.GetScrollPosition();
        rc.OffsetRect(-scroll.x, -scroll.y);
    }
    return rc;
}

// The page is composed off screen in a picture the size of area, then put on the viewport in one
// go. area is in document space, client in viewport pixels.
void CStateMode::Paint(const QRect& client, const QRect& area)
{
    const StateTileGrid grid = StateGrid();

    ev::StateDrawStyle style;
    style.magnify = m_settings.m_bGalMagnify;
    // Names need both settings: m_bSymMagText alone shows nothing while magnifying is off.
    style.showNames = m_settings.m_bGalMagnify && m_settings.m_bSymMagText;
    style.magMin = m_settings.m_nSymMagMin;
    style.magMax = m_settings.m_nSymMagMax;
    style.activePane = m_view.m_bActivePane;
    style.background = ev::ScreenColour(m_view.m_crBackground);
    style.font = m_fontSmall;
    // Set on the style's copy, so m_fontSmall keeps its own strategy.
    style.font.setStyleStrategy(QFont::NoAntialias);
    // The size is given in whole cells: 32 pixels at a character width of 8 read as 4, and a
    // remainder is dropped. The lower bound of 1 keeps a zero character size from dividing by
    // zero.
    const std::string header =
        plat::Format(plat::LoadResString(kHeaderFormat), m_states.m_strStateObjectText,
                     m_states.m_nStateObjectWidth / std::max(1, m_env.m_geometry.charWidth),
                     m_states.m_nStateObjectHeight / std::max(1, m_env.m_geometry.charHeight));

    QImage picture = ev::ReusedPicture(m_view.ViewPixels(), area.size());
    picture.fill(style.background);
    {
        // The inner block ends this painter before the picture is drawn on the viewport. The
        // translation lets everything inside it draw at document coordinates.
        QPainter canvas(&picture);
        canvas.translate(-area.topLeft());
        if (m_states.m_bStateObjectLoaded)
            ev::DrawStates(canvas, m_states, grid, area, header, style);
        if (const plat::MonoBitmap* dragged = m_states.GetDragBitmap()) {
            // White shows through, so the tiles are seen under the picture.
            QImage image = dragged->ToImage();
            // Entry 0 becomes opaque black and entry 1 fully transparent.
            image.setColorTable({qRgb(0, 0, 0), qRgba(0, 0, 0, 0)});
            const plat::Rect at = StateDragImageRect();
            canvas.drawImage(QPoint(at.left, at.top), image);
        }
    }
    QPainter painter(m_view.viewport());
    ev::DrawViewPixels(painter, picture, client.topLeft());
}

// In document space, as m_ptStateDrag is. A 40 x 30 picture with the cursor at (100, 80) covers
// (60, 50) to (100, 80). Without a dragged picture the rectangle is empty.
plat::Rect CStateMode::StateDragImageRect() const
{
    const plat::MonoBitmap* dragged = m_states.GetDragBitmap();
    if (dragged == nullptr)
        return {};
    // The cursor holds the picture at its bottom-right corner.
    return {m_ptStateDrag.x - dragged->Width(), m_ptStateDrag.y - dragged->Height(), m_ptStateDrag.x,
            m_ptStateDrag.y};
}

void CStateMode::MoveStateDragImage(const plat::Point& client)
{
    const plat::Point scroll = m_view.GetScrollPosition();
    // The old place is marked before the point changes and the new one after it; without the first
    // call the picture would leave copies of itself behind.
    m_view.InvalidateViewRect(StateDragImageRect());
    m_ptStateDrag = {client.x + scroll.x, client.y + scroll.y};
    m_view.InvalidateViewRect(StateDragImageRect());
}

// Carries out on the widget what the editor asks for in its result, since the editor itself does
// not touch the viewport here. The rectangles are marked first, so that an immediate repaint
// already includes them.
void CStateMode::ApplyStateMouse(const StateMouseResult& result)
{
    for (const plat::Rect& rc : result.repaint)
        m_view.InvalidateViewRect(rc);
    if (result.updateNow)
        m_view.viewport()->repaint();
    if (result.capture)
        m_view.viewport()->grabMouse();
    if (result.dragEnded)
        m_view.viewport()->update();
    // Only a grab held by this viewport is given back; another widget's grab stays untouched.
    if (result.release && QWidget::mouseGrabber() == m_view.viewport())
        m_view.viewport()->releaseMouse();
}

bool CStateMode::OnLButtonDown(const MouseInput& input)
{
    const plat::Point scroll = m_view.GetScrollPosition();
    ApplyStateMouse(
        m_states.OnLButtonDown({input.point.x + scroll.x, input.point.y + scroll.y}, StateGrid()));
    return true;
}

// The editor finishes the click or drag before the view's own button-up handling runs.
bool CStateMode::OnLButtonUp(const MouseInput& input)
{
    const plat::Point scroll = m_view.GetScrollPosition();
    ApplyStateMouse(m_states.OnLButtonUp({input.point.x + scroll.x, input.point.y + scroll.y}, StateGrid()));
    m_view.OnButtonUpEnableMouse(input);
    return true;
}

void CStateMode::OnLButtonDblClk(const MouseInput& input)
{
    m_view.BackToLayout(input);
}

// Repaints the two marked places, the selected gallery item and the current state tile. The
// rectangles come straight from the editor, as InvalidateViewRect is given document coordinates
// throughout this mode.
void CStateMode::RepaintFocusMarks()
{
    if (!m_states.m_bStateObjectLoaded)
        return;
    m_view.InvalidateViewRect(m_states.GetStateItemRect(m_states.m_nStateGallerySel, StateGrid()));
    if (m_states.m_nCurState >= 0)
        m_view.InvalidateViewRect(CStateEditor::StateTileRect(m_states.m_nCurState));
}

int CStateMode::Zoom() const
{
    return m_settings.m_nSymbolZoom;
}

bool CStateMode::Enter(bool again)
{
    // A stale gallery is reloaded only when the mode is newly entered and an object is loaded;
    // entering again leaves it as it is.
    if (!again && m_states.m_bStateObjectLoaded && m_states.IsStateGalleryStale())
        m_states.LoadStateGallery();
    return true;
}

// The editor is told only whether the left button is down; the position stays here in
// m_ptStateDrag. The dragging flag is read after the editor has handled the move, so a drag begun
// by this very move places its picture at once.
void CStateMode::OnMouseMove(const MouseInput& input)
{
    const StateMouseResult result = m_states.OnMouseMove((input.buttons & Qt::LeftButton) != 0);
    ApplyStateMouse(result);
    if (m_states.m_bStateDragging)
        MoveStateDragImage(input.point);
}

// The same handlers go into each of the three maps and capture this object, so it must live as
// long as those maps can call them.
void CStateMode::BuildCommands(const std::array<CEditMode*, 3>& modes)
{
    for (CEditMode* mode : modes) {
        plat::CommandMap& map = mode->Commands();
        map.OnRange(
            ID_STATE_FOLDER_FIRST, ID_STATE_FOLDER_LAST, [this](int id) { OnSelStateFolder(id); },
            [this](plat::CmdUI& ui) { OnUpdateSelStateFolder(ui); });
        map.On(
            ID_STATE_FOLDER_DIALOG, [this](int) { OnChooseStateFolder(); },
            [this](plat::CmdUI& ui) {
                ui.Enable(IsInForce() && static_cast<bool>(m_view.m_hooks.chooseStateFolder));
            });
        map.On(
            ID_APPLY_STATES, [this](int) { OnApplyStates(); },
            [this](plat::CmdUI& ui) { OnUpdateApplyStates(ui); });
    }
}

// The id's offset is the folder's index: 2950 is folder 0 and 2959 folder 9. The scroll sizes and
// the page are refreshed only when the editor reports success.
void CStateMode::OnSelStateFolder(int id)
{
    if (!IsInForce())
        return;
    if (m_states.SelectStateFolder(id - ID_STATE_FOLDER_FIRST, m_settings.m_strSelDynGallery)) {
        m_view.FitScrollSizes();
        m_view.viewport()->update();
    }
}

void CStateMode::OnUpdateSelStateFolder(plat::CmdUI& ui) const
{
    const std::string path =
        m_pStateLibrary != nullptr ? m_pStateLibrary->StaticGalleryPath(ui.id - ID_STATE_FOLDER_FIRST) : "";
    ui.Enable(IsInForce() && !path.empty());
    // Enable has to come first, because the mark depends on ui.enabled. That keeps an entry
    // without a path from being marked when the chosen gallery is empty too.
    ui.SetRadio(ui.enabled && path == m_settings.m_strSelDynGallery);
}

void CStateMode::OnChooseStateFolder()
{
    if (IsInForce() && m_view.m_hooks.chooseStateFolder)
        m_view.m_hooks.chooseStateFolder();
}

// Having nothing to apply counts as success, so false comes only from an apply that was tried.
bool CStateMode::OnApplyStates()
{
    return !m_states.CanApply() || m_states.OnApplyStates();
}

void CStateMode::OnUpdateApplyStates(plat::CmdUI& ui) const
{
    ui.Enable(IsInForce() && m_states.CanApply());
}
