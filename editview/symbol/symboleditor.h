#pragma once
// The pixel editor of one static gallery symbol, without a window: the
// picture with its pixel selection, the symbol clipboard, a bounded undo
// stack and the tools' drawing. Coordinates are symbol pixels; rectangles
// have their right and bottom edges exclusive. What a step changed comes
// back as a rectangle of symbol pixels for the view to repaint.
#include "platform/geometry.h"
#include "platform/monobitmap.h"
#include "platform/savepoint.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

enum SymbolTool {
    SYMBOL_TOOL_SELECT = 0,
    SYMBOL_TOOL_PENCIL = 1,
    SYMBOL_TOOL_ERASER = 2,
    SYMBOL_TOOL_BRUSH = 3,
    SYMBOL_TOOL_LINE = 4,
    SYMBOL_TOOL_RECTANGLE = 5,
    SYMBOL_TOOL_ELLIPSE = 6,
    SYMBOL_TOOL_FILL = 7,
};

class CSymbolEditor
{
  public:
    static constexpr int kToolCount = 8;

    // Which gallery item the picture came from, so that saving writes that
    // symbol and no other.
    struct Source
    {
        int index = -1;
        std::string fileName;
        std::string text;
    };

    // Takes a copy of the picture; the clipboard survives. False, with
    // nothing loaded, when no copy can be made.
    bool Load(const plat::MonoBitmap& picture, Source source);
    void Unload();

    bool IsLoaded() const { return m_bSymbolLoaded; }
    // The picture differs from the one last saved (or loaded): undoing back
    // to it makes it unmodified again.
    bool IsModified() const { return m_bSymbolLoaded && m_saved.IsModified(); }
    // False: the picture as it is now was saved. True: it counts as changed
    // whatever the undo does, as when the saved one cannot be reached.
    void SetModified(bool modified)
    {
        if (modified)
            m_saved.MarkUnreachable();
        else
            m_saved.MarkSaved();
    }
    const plat::MonoBitmap& Picture() const { return m_bmpSymbol; }
    int Width() const { return m_nSymbolWidth; }
    int Height() const { return m_nSymbolHeight; }
    const Source& GetSource() const { return m_source; }
    bool IsOnPicture(plat::Point p) const;

    // The paint colour of a tool: black, white with the right button; the
    // eraser the other way round.
    static bool PaintsWhite(int tool, bool rightButton);

    // Selection.
    bool HasSelection() const { return m_bSymbolSel; }
    const plat::Rect& Selection() const { return m_rcSymbolSel; }
    // Normalized and kept to the picture; an empty band drops the selection.
    void SetSelection(plat::Rect rc);
    void ClearSelection();
    void SelectAll();

    // The symbol clipboard. Cut and copy take the selection and disarm a
    // pending paste; false when there is nothing to take or no room.
    bool Cut(int undoLevels);
    bool Copy();
    bool IsClipFull() const { return m_bmpSymbolClip != nullptr; }
    const plat::MonoBitmap* Clipboard() const { return m_bmpSymbolClip.get(); }
    bool IsPasteArmed() const { return m_bSymbolPasteArmed; }
    void ArmPaste() { m_bSymbolPasteArmed = IsClipFull(); }
    void DisarmPaste() { m_bSymbolPasteArmed = false; }
    // Where a click on pixel p first places the clipboard: centred on the
    // column, its top on the row.
    plat::Rect PastePlace(plat::Point p) const;
    // Copies the clipboard, white pixels included, with its top-left at
    // `at`; what falls outside the picture is cut off.
    plat::Rect PlaceClipboard(plat::Point at);
    // The selection, or without one the whole picture, becomes white.
    plat::Rect DeletePixels(int undoLevels);

    // Undo: a copy of the picture before each change, at most levels and
    // together at most kMaxUndoBytes kept, the oldest dropped first; a
    // picture larger than that still keeps one step.
    static constexpr std::size_t kMaxUndoBytes = std::size_t{64} << 20;
    void PushUndo(int levels);
    // One snapshot per button press, taken by the first call after it.
    void PushUndoOncePerPress(int levels);
    bool Undo();
    void ClearUndo();
    bool CanUndo() const { return m_bSymbolLoaded && !m_arrSymbolUndo.empty(); }
    int UndoDepth() const { return static_cast<int>(m_arrSymbolUndo.size()); }
    std::size_t UndoBytes() const { return m_undoBytes; }

    // Strokes. A button press starts a new one; the line, rectangle,
    // ellipse and fill act once per press.
    void BeginPress()
    {
        BeginStroke();
        m_bPressSnapshot = false;
    }
    void BeginStroke() { m_ptLastPixel = {-1, -1}; }
    void EndStrokeHere(plat::Point p) { m_ptLastPixel = p; }
    bool IsStrokeFresh() const { return m_ptLastPixel == plat::Point{-1, -1}; }
    plat::Point LastPixel() const { return m_ptLastPixel; }
    // Pencil, eraser and brush: a square pen of size pixels joined to the
    // stroke's last pixel; nothing when p repeats it.
    plat::Rect StrokeTo(plat::Point p, int size, bool white);
    // Both end pixels are set.
    plat::Rect DrawLine(plat::Point from, plat::Point to, int width, bool white);
    // The band's outline width pixels thick, centred on its edge pixels.
    plat::Rect DrawRectangle(plat::Rect band, int width, bool white);
    plat::Rect DrawEllipse(plat::Rect band, int width, bool white);
    // The 4-connected area around p that is not of the paint colour.
    plat::Rect Fill(plat::Point p, bool white);

  private:
    // A picture before a change, and which picture it was.
    struct Snapshot
    {
        plat::MonoBitmap picture;
        plat::SavePoint::Version id;
    };

    plat::Rect Whole() const { return {0, 0, m_nSymbolWidth, m_nSymbolHeight}; }
    plat::Rect Changed(plat::Rect rc);
    void DropOldestUndo();

    bool m_bSymbolLoaded = false;
    // Every picture the editor holds is a new version; undo brings back the old one.
    plat::SavePoint m_saved;
    plat::MonoBitmap m_bmpSymbol{1, 1};
    int m_nSymbolWidth = 0;
    int m_nSymbolHeight = 0;
    Source m_source;
    bool m_bSymbolSel = false;
    plat::Rect m_rcSymbolSel;
    std::unique_ptr<plat::MonoBitmap> m_bmpSymbolClip;
    bool m_bSymbolPasteArmed = false;
    std::deque<Snapshot> m_arrSymbolUndo;
    std::size_t m_undoBytes = 0;
    bool m_bPressSnapshot = false;
    plat::Point m_ptLastPixel{-1, -1};
};
