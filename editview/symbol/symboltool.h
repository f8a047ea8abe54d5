#pragma once
// The tools of symbol mode, each an object that works the symbol editor
// through a narrow context: the picture, the undo snapshot of a press, a
// rubber band to drag and a repaint of the pixels it changed.
#include "editview/canvas/mouseinput.h"
#include "platform/geometry.h"

#include <array>
#include <memory>

class CSymbolEditor;

class CSymbolToolContext
{
  public:
    virtual CSymbolEditor& Editor() = 0;
    // The snapshot of a press of a drawing tool, taken once before it first paints.
    virtual void PushPressUndo() = 0;
    // Lets the user drag a band of the track mode from the input's point;
    // false when cancelled. The band comes back in symbol pixels.
    virtual bool TrackBand(int trackMode, const MouseInput& input, plat::Rect& band) = 0;
    // Repaints symbol pixels, and without a size the whole view.
    virtual void RepaintPixels(const plat::Rect& pixels) = 0;
    // The pen sizes the user chose.
    virtual int BrushSize() const = 0;
    virtual int LineWidth() const = 0;

  protected:
    ~CSymbolToolContext() = default;
};

class CSymbolTool
{
  public:
    CSymbolTool() = default;
    virtual ~CSymbolTool() = default;
    CSymbolTool(const CSymbolTool&) = delete;
    CSymbolTool& operator=(const CSymbolTool&) = delete;

    // A press on the picture.
    virtual void Press(CSymbolToolContext& context, const MouseInput& input, const plat::Point& pixel,
                       bool white);
    // The tool's work at a pixel with a button held; white paints white.
    virtual void Apply(CSymbolToolContext& context, const MouseInput& input, const plat::Point& pixel,
                       bool white) = 0;
    // Whether the right button draws too.
    virtual bool TakesRightButton() const { return false; }
    // Whether moves with the button held go on drawing.
    virtual bool FollowsMoves(bool pasteArmed) const
    {
        (void)pasteArmed;
        return false;
    }
};

// The eight tools in the order the settings number them.
using SymbolTools = std::array<std::unique_ptr<CSymbolTool>, 8>;
SymbolTools MakeSymbolTools();
