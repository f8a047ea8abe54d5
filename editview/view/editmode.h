#pragma once
// One mode of the edit view: what its mouse input does, which cursor it
// shows, what it paints and which commands it offers. The view owns the
// three modes and hands everything to the one in force.
#include "editview/canvas/mouseinput.h"
#include "editview/canvas/viewpixels.h"
#include "platform/commandrouter.h"
#include "platform/geometry.h"

#include <Qt>

class QRect;

class CEditMode
{
  public:
    // What a cursor choice may give besides a resource id.
    static constexpr int kCursorArrow = 0;
    static constexpr int kCursorMove = -1;

    CEditMode() = default;
    virtual ~CEditMode() = default;
    CEditMode(const CEditMode&) = delete;
    CEditMode& operator=(const CEditMode&) = delete;

    // The button handlers return false to leave the message to the window's
    // default handling.
    virtual bool OnLButtonDown(const MouseInput& input) = 0;
    virtual bool OnLButtonUp(const MouseInput& input) = 0;
    virtual bool OnRButtonDown(const MouseInput& input) = 0;
    virtual bool OnRButtonUp(const MouseInput& input) = 0;
    virtual void OnMouseMove(const MouseInput& input) = 0;
    virtual void OnLButtonDblClk(const MouseInput& input) = 0;
    virtual int ChooseCursor(const plat::Point& point) const = 0;

    // Paints the view's client rectangle, which shows area of the drawing.
    virtual void Paint(const QRect& client, const QRect& area) = 0;
    // Repaints what shows the focus when the pane mark changes.
    virtual void RepaintFocusMarks() = 0;

    // Before the mode comes into force (again, when it already is); false
    // keeps the mode in force as it is.
    virtual bool Enter(bool again) = 0;
    // After it came into force.
    virtual void Entered() = 0;

    // Whether the mode shows the display's pages, so that page, selection
    // and object commands act and a gallery symbol may be dropped.
    virtual bool ShowsPages() const { return false; }
    // Whether the mode shows pictures in the gallery's cell size.
    virtual bool ShowsGalleryCells() const { return false; }
    // The zoom the status bar shows while the mode is in force.
    virtual int Zoom() const = 0;
    // What the view scrolls over while the mode is in force, shown width
    // view pixels wide.
    virtual plat::Size ScrollSize(int width) const = 0;

    plat::CommandMap& Commands() { return m_commands; }
    const plat::CommandMap& Commands() const { return m_commands; }

  private:
    plat::CommandMap m_commands;
};
