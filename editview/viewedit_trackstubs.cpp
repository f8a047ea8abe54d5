// What the layout mouse needs of the selection trackers and the clipboard
// until they are part of the view: a drag of the selection or of the region
// changes nothing, no rubber band starts, and the clipboard is always empty.
#include "editview/viewedit.h"

void CViewEdit::DragSelection(const MouseInput&, int) {}

void CViewEdit::StartRegionBand(const MouseInput&) {}

bool CViewEdit::PlacePendingPaste(const MouseInput&)
{
    return false;
}

bool CViewEdit::IsClipboardFull() const
{
    return false;
}
