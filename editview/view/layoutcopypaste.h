#pragma once
// Layout mode's internal clipboard at work: cut, copy, the armed paste and
// where a paste lands. Pasted texts are drawn anew in the device's glyphs,
// pasted pictures boxed to whole cells; what would leave the band or meet
// an object stays out.
#include "editview/canvas/mouseinput.h"
#include "editview/trackers/objecttracker.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <memory>
#include <vector>

class CLayoutMode;
class CQuObject;
class CViewEdit;

class CLayoutCopyPaste
{
  public:
    CLayoutCopyPaste(CViewEdit& view, CLayoutMode& mode);

    // Cut and copy need a selection or a region; paste a full clipboard.
    bool CanCopy() const;
    bool CanPaste() const;
    void Cut();
    void Copy();
    // The next left click places the clipboard.
    void ArmPaste();
    // Places the clipboard moved by (x, y) less reference's top-left
    // (display pixels); false when an object could not be made. changed:
    // whether the page took anything.
    bool PasteAt(int x, int y, const plat::Rect& reference, bool& changed);
    // The armed paste's placement at a click: dragged from the click,
    // placed at the release.
    void Place(const MouseInput& input);
    // A single pending object goes where its kind's insertion puts it.
    bool PlaceObject(const MouseInput& input, const CQuObject& object);

  private:
    bool Take(bool cut);
    std::unique_ptr<plat::MonoBitmap> CopyRegion() const;
    bool PasteObject(const CQuObject& item, const plat::Rect& at, bool& failed);

    CViewEdit& m_view;
    CLayoutMode& m_mode;
};
