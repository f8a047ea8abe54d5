#pragma once
// What layout mode's tools see of the mode that hands them the mouse: the
// page and its edit, where things may be placed, the gallery's symbol, the
// selection, the trackers that let the user place things, repaints and the
// dialogs' hooks. Layout mode implements it; the tools never see the mode
// or the view.
#include "editview/canvas/mouseinput.h"
#include "editview/layout/layouthooks.h"
#include "editview/layout/layouttoolnumbers.h"
#include "platform/geometry.h"

#include <memory>
#include <optional>
#include <string>

class CDeviceEnvironment;
class CDisplayPage;
class CDrawTracker;
class CGalleryLink;
class CObjectTracker;
class CPageTransaction;
class QPoint;
class QWidget;
struct CEditorSettings;
struct TrackGeometry;

namespace plat {
class MonoBitmap;
}

class CLayoutToolContext
{
  public:
    CLayoutToolContext() = default;
    virtual ~CLayoutToolContext() = default;
    CLayoutToolContext(const CLayoutToolContext&) = delete;
    CLayoutToolContext& operator=(const CLayoutToolContext&) = delete;

    // The page and its edit.
    virtual bool HasPage() const = 0;
    virtual CDisplayPage* Page() const = 0;
    // Begins a press's edit of the current page in place.
    virtual void BeginPageEdit(std::optional<CPageTransaction>& edit) = 0;
    virtual const CEditorSettings& Settings() const = 0;
    virtual const CDeviceEnvironment& Device() const = 0;
    // A device text in the device's own glyphs; null when none can be made.
    virtual std::unique_ptr<plat::MonoBitmap> RenderDeviceText(const std::string& text) const = 0;

    // Where things may go: display pixels, cells and client points. The band
    // is what objects and background may take; a point is in it by its row.
    virtual plat::Rect Band() const = 0;
    virtual bool InBand(const plat::Point& display) const = 0;
    virtual bool OnDisplay(const plat::Point& client) const = 0;
    virtual plat::Size CellExtent() const = 0;
    virtual plat::Point CellOf(const plat::Point& client) const = 0;
    virtual plat::Point ToDisplay(const plat::Point& client) const = 0;
    virtual plat::Point ToClient(const plat::Point& display) const = 0;
    virtual plat::Rect ToClientRect(const plat::Rect& display) const = 0;

    // What the user is doing and has chosen.
    virtual CGalleryLink* GetGallery() const = 0;
    virtual bool PasteWaits() const = 0;
    virtual bool IsMouseEnabled() const = 0;
    // The mouse stays off until the button that is down goes up.
    virtual void DisableMouse() = 0;

    // The selection: the page's objects by index, and the region.
    virtual void SelectObject(int index, bool add) = 0;
    virtual bool HasRegion() const = 0;
    virtual plat::Rect GetRegion() const = 0;
    virtual void SetRegion(const plat::Rect& display) = 0;
    virtual void ClearRegion() = 0;
    virtual void SelectRegionContents() = 0;
    // Drags the selection from the press; index -1 drags by the region.
    virtual void DragSelected(int index, const MouseInput& input) = 0;
    virtual void EditSelected() = 0;
    virtual void EditObjectLink() = 0;
    // Repaints a rectangle of display pixels.
    virtual void RedrawDisplay(const plat::Rect& display) = 0;

    // The drags, each a modal loop until the button goes up.
    virtual const LayoutTrackers& Trackers() const = 0;
    virtual TrackGeometry TrackingGeometry() const = 0;
    virtual bool TrackBand(CDrawTracker& tracker, plat::Point point) = 0;
    virtual bool TrackObjectDrag(CObjectTracker& tracker, plat::Point point, bool reportMoved) = 0;

    // The frame's services and what the dialogs need.
    virtual const LayoutHooks& Hooks() const = 0;
    virtual QWidget* DialogParent() = 0;
    // A client point on the screen.
    virtual QPoint ScreenOf(const plat::Point& client) const = 0;
};
