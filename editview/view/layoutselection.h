#pragma once
// Layout mode's selection: the page's objects chosen by click and by
// command, the background region, and moving all of it by a cell or to a
// dropped place, deleting it and selecting everything. Objects 0 and 1
// (title and bottom line) are never moved, deleted or taken by select all.
#include "editview/canvas/mouseinput.h"
#include "platform/geometry.h"

class CLayoutMode;
class CViewEdit;

class CLayoutSelection
{
  public:
    CLayoutSelection(CViewEdit& view, CLayoutMode& mode);

    // Whether a placed object is selected or a region chosen.
    bool HasAny() const;
    // The page's objects by index: -1 deselects all; add keeps the others.
    void Select(int index, bool add);
    // The objects that lie wholly in the region join the selection.
    void SelectInsideRegion();
    void DropRegion();
    // Repaints the region and the selected objects.
    void Redraw();

    // Moves the selection (objects from index 2 and the region) by a cell
    // up, down, left or right (0 to 3), or (4) so that the reference (an
    // object's index, -1 the region) lands at (x, y): all of it or nothing.
    // True when the page changed.
    bool Move(int direction, int x, int y, int reference);
    // Whether that move stands, without making it.
    bool CanMove(int direction, int x, int y, int reference) const;
    // The move command: by a cell, as one undo step.
    void MoveByCell(int direction);
    // The selection dragged from object index (-1 the region); after a drag
    // that moved it goes where it was dropped when it may.
    void Drag(int index, const MouseInput& input);

    bool CanSelectAll() const;
    void SelectAll();
    bool CanDelete() const;
    // The page's lines stay whatever is selected.
    void Delete();

  private:
    CViewEdit& m_view;
    CLayoutMode& m_mode;
};
