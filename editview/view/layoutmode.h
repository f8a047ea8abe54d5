#pragma once
// Layout mode: the pages of the display, edited with the layout tools. It
// holds what only this mode keeps between events (the region, the device
// picture and where the display sits, the drag running, the tools); the
// page and its selection stay with the document, whose commands the view
// still runs.
#include "editview/layout/layoutclipboard.h"
#include "editview/layout/layoutcomposer.h"
#include "editview/layout/layouthooks.h"
#include "editview/view/editmode.h"
#include "editview/view/layoutcopypaste.h"
#include "editview/view/layoutselection.h"

#include <QCursor>
#include <QImage>

#include <memory>
#include <optional>
#include <vector>

class CDeviceEnvironment;
class CDrawTracker;
class CObjectTracker;
class CRectTracker;
class CTrackerLoop;
class CViewEdit;
struct CEditorSettings;
class CLayoutTool;
struct CLayoutTools;
class CPageTransaction;
class QDialog;
class QPoint;

// What the user is doing in the view right now; the command router ends it
// before any command runs.
enum class Interaction {
    None,
    PasteArmed,
    Band,
    Drag,
    Stroke,
};

// The rectangle of display pixels the band chose: it moves, copies and is
// cleared with the selected objects.
struct LayoutRegion
{
    bool m_bRegion = false;
    plat::Rect m_rcRegion;
};

class CLayoutMode final : public CEditMode
{
  public:
    CLayoutMode(CViewEdit& view, CEditorSettings& settings, const CDeviceEnvironment& env);
    ~CLayoutMode() override;

    bool OnLButtonDown(const MouseInput& input) override;
    bool OnLButtonUp(const MouseInput& input) override;
    bool OnRButtonDown(const MouseInput& input) override;
    bool OnRButtonUp(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonDblClk(const MouseInput& input) override;
    int ChooseCursor(const plat::Point& point) const override;
    void Paint(const QRect& client, const QRect& area) override;
    void RepaintFocusMarks() override;
    // A symbol edited and not saved is saved first, or the switch stops.
    bool Enter(bool again) override;
    int Zoom() const override;
    plat::Size ScrollSize(int width) const override;
    // The gallery's selection is taken over again.
    void Entered() override;
    bool ShowsPages() const override { return true; }

    // The picture that surrounds the display at zoom 1; null for none.
    void SetDevicePicture(const QImage* picture);
    const QImage& DevicePicture() const { return m_devicePicture; }
    bool IsDevicePictureShown() const;
    // Where the display's top-left lies in the drawing (view pixels): on the
    // device picture's window while it is shown, else a small margin.
    plat::Point DisplayOrigin() const { return m_ptDisplayOrigin; }
    // The origin follows the device picture, which only zoom 1 shows.
    void PlaceDisplay();

    LayoutRegion& Region() { return m_region; }
    const LayoutRegion& Region() const { return m_region; }
    CLayoutSelection& Selection() { return m_selection; }
    const CLayoutSelection& Selection() const { return m_selection; }
    CLayoutCopyPaste& CopyPaste() { return m_copyPaste; }
    const CLayoutCopyPaste& CopyPaste() const { return m_copyPaste; }
    // One character cell in display pixels.
    plat::Size CellSize() const;
    // Repaints a rectangle of display pixels.
    void RedrawDisplay(const plat::Rect& display);
    // Enabled only when the command would combine something: two four-state
    // objects in the region whose joint rectangle lies free in the band.
    bool CanCombine() const;
    void Combine();

    Interaction GetInteraction() const { return m_interaction; }
    void SetInteraction(Interaction interaction) { m_interaction = interaction; }
    // Runs a drag's modal loop as the interaction given; false when cancelled.
    bool RunTrackerLoop(CTrackerLoop& loop, Interaction interaction, const std::optional<QCursor>& cursor);
    // Ends the drag running and an armed paste.
    void AbortInteraction();

    // The drags. Each runs the modal loop on the viewport until the button
    // is released or the drag cancelled; the tracker's m_rect tells where
    // it ended. TrackObjects starts the tracker itself (Begin) and returns
    // its result (End). Symbol mode's drags run here too.
    TrackGeometry TrackingGeometry() const;
    bool TrackBand(CDrawTracker& tracker, plat::Point point);
    bool TrackObjects(CObjectTracker& tracker, plat::Point point, bool reportMoved);
    // What a drag of the selection or of the clipboard shows and moves.
    std::vector<TrackedItem> SelectionItems() const;
    std::vector<TrackedItem> ClipboardItems() const;
    // A client point's display pixel.
    plat::Point DisplayPoint(const plat::Point& client) const;

    // What the frame lends the tools and menus; tests put their own in.
    LayoutHooks& Hooks() { return m_layoutHooks; }
    const LayoutHooks& Hooks() const { return m_layoutHooks; }

    CLayoutTools& Tools() { return *m_tools; }
    // The current tool, as the saved setting names it.
    CLayoutTool& CurrentTool();
    void SelectTool(int id);
    void UpdateSelectTool(plat::CmdUI& ui) const;
    // The cell the current tool last acted on; (-1, -1) before it acts.
    plat::Point GetLastCell() const;
    // The select tool's rubber band: the moves until it starts; 0 unarmed.
    int GetDragArm() const;
    void ClearDragArm();
    void ContextMenuKey();

    // The one selected object's text, properties and link to a data object.
    void EditSelected();
    void UpdateEditSelected(plat::CmdUI& ui) const;
    void EditText();
    void EditProperties();
    void EditLink();
    void UpdateEditLink(plat::CmdUI& ui) const;

    // Coordinates: a client point's cell, a display point or rectangle in
    // client pixels.
    plat::Point CellAt(const plat::Point& client) const;
    plat::Point ClientOf(const plat::Point& display) const;
    plat::Rect ClientRectOf(const plat::Rect& display) const;
    // While a drag moves the selection, its old place shows empty.
    bool IsDragMoved() const { return m_bDragMoved; }
    void SetDragMoved(bool moved) { m_bDragMoved = moved; }
    // The drags the tools run; tests put their own in.
    LayoutTrackers& Trackers() { return m_trackers; }
    // Kept for the life of the view and pasted any number of times.
    LayoutClipboard& Clipboard() { return m_clip; }

  private:
    // The view as the tools see it: their context, which the tools own.
    class ToolContext;
    void MakeTools();
    bool IsInsideBand(const plat::Point& display) const;
    void DoubleClickOnDisplay(const MouseInput& input);
    void ShowContextMenu(int menuId, const QPoint& screen);
    ev::ViewLayers PrepareLayers(const QRect& area);
    int RunEditDialog(QDialog& dialog);
    // Object i of the current page laid out again for its new text; false,
    // with the page put back as it was and the reason shown, when it does not fit.
    bool RefitObjectText(int i, CPageTransaction& before);
    // After a dialog's OK: the document is modified, or the page is put back
    // without a trace when it is the same as before.
    void MarkDialogResult(CPageTransaction& before);
    bool RunTracker(CRectTracker& tracker, Interaction interaction);

    CViewEdit& m_view;
    CEditorSettings& m_settings;
    const CDeviceEnvironment& m_env;
    CLayoutComposer m_composer;
    std::unique_ptr<CLayoutTools> m_tools;
    LayoutClipboard m_clip;
    bool m_bDragMoved = false;
    LayoutTrackers m_trackers;
    LayoutHooks m_layoutHooks;
    LayoutRegion m_region;
    CLayoutSelection m_selection{m_view, *this};
    CLayoutCopyPaste m_copyPaste{m_view, *this};
    Interaction m_interaction = Interaction::None;
    CTrackerLoop* m_pTrackerLoop = nullptr;
    QImage m_devicePicture;
    plat::Size m_sizeDevBitmap;
    plat::Point m_ptDisplayOrigin{8, 8};
};
