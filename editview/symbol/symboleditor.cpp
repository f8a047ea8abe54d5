/*
 * Edits one two-colour picture in memory, with a selection, a clipboard picture and a bounded list
 * of undo snapshots. A successful Load has to come first; without a picture the editing methods do
 * nothing. The drawing methods paint into m_bmpSymbol and finish with Changed, which tells m_saved
 * of the change and returns the area to repaint. Cut and DeletePixels take their own undo
 * snapshot, while strokes, lines, shapes, fills and PlaceClipboard leave that to the caller, who
 * has to push one before drawing.
 */
#include "editview/symbol/symboleditor.h"

#include <algorithm>
#include <new>

namespace {

// The most snapshots the settings may ask for.
constexpr int kMaxUndoLevels = 50;

std::size_t PictureBytes(const plat::MonoBitmap& picture)
{
    return picture.Bits().size();
}

plat::DrawMode Paint(bool white)
{
    return white ? plat::DrawMode::White : plat::DrawMode::Black;
}

} // namespace

bool CSymbolEditor::Load(const plat::MonoBitmap& picture, Source source)
{
    try {
        m_bmpSymbol = picture;
    } catch (const std::bad_alloc&) {
        Unload();
        return false;
    }
    m_bSymbolLoaded = true;
    // Changed comes before MarkSaved so that the freshly loaded picture is the one that counts as
    // saved.
    m_saved.Changed();
    m_saved.MarkSaved();
    m_nSymbolWidth = picture.Width();
    m_nSymbolHeight = picture.Height();
    m_source = std::move(source);
    ClearSelection();
    // A stroke in the new picture must not continue from the last pixel of the former one. The
    // clipboard picture is left alone, so it can be pasted into another symbol.
    m_ptLastPixel = {-1, -1};
    ClearUndo();
    return true;
}

void CSymbolEditor::Unload()
{
    m_bSymbolLoaded = false;
    m_saved.MarkSaved();
    m_nSymbolWidth = 0;
    m_nSymbolHeight = 0;
    m_source = {};
    ClearSelection();
    ClearUndo();
    m_bSymbolPasteArmed = false;
}

bool CSymbolEditor::IsOnPicture(plat::Point p) const
{
    return m_bSymbolLoaded && Whole().PtInRect(p);
}

bool CSymbolEditor::PaintsWhite(int tool, bool rightButton)
{
    // The right button swaps the colours: the eraser paints white with the left button and black
    // with the right, the other tools the reverse.
    return (tool == SYMBOL_TOOL_ERASER) != rightButton;
}

plat::Rect CSymbolEditor::Changed(plat::Rect rc)
{
    m_saved.Changed();
    plat::Rect inside;
    // Callers pass generous areas that may reach beyond the picture; the result is cut to it.
    inside.IntersectRect(rc, Whole());
    return inside;
}

void CSymbolEditor::SetSelection(plat::Rect rc)
{
    rc.NormalizeRect();
    // A band wholly outside the picture leaves nothing selected.
    m_bSymbolSel = m_rcSymbolSel.IntersectRect(rc, Whole());
}

void CSymbolEditor::ClearSelection()
{
    m_bSymbolSel = false;
    m_rcSymbolSel = {};
}

void CSymbolEditor::SelectAll()
{
    if (!m_bSymbolLoaded)
        return;
    m_bSymbolSel = true;
    m_rcSymbolSel = Whole();
}

bool CSymbolEditor::Copy()
{
    m_bSymbolPasteArmed = false;
    if (!m_bSymbolLoaded || !m_bSymbolSel)
        return false;
    try {
        auto clip = std::make_unique<plat::MonoBitmap>(m_rcSymbolSel.Width(), m_rcSymbolSel.Height());
        clip->BitBlt(0, 0, m_rcSymbolSel.Width(), m_rcSymbolSel.Height(), &m_bmpSymbol, m_rcSymbolSel.left,
                     m_rcSymbolSel.top, plat::RasterOp::SrcCopy);
        m_bmpSymbolClip = std::move(clip);
    } catch (const std::bad_alloc&) {
        // Running out of memory loses the former clipboard as well, whereas a call without a
        // selection leaves it in place.
        m_bmpSymbolClip.reset();
        return false;
    }
    return true;
}

bool CSymbolEditor::Cut(int undoLevels)
{
    // Copying first means that a failed copy leaves both the picture and the undo list untouched.
    if (!Copy())
        return false;
    PushUndo(undoLevels);
    m_bmpSymbol.Fill(m_rcSymbolSel, plat::RasterOp::Whiteness);
    Changed(m_rcSymbolSel);
    return true;
}

plat::Rect CSymbolEditor::PastePlace(plat::Point p) const
{
    if (!IsClipFull())
        return {};
    const plat::Size size = m_bmpSymbolClip->GetSize();
    // The picture hangs from p by the middle of its top edge: 8 wide at x 10, it starts at 10 - 7
    // / 2 = 7.
    return plat::Rect::FromPointSize({p.x - (size.cx - 1) / 2, p.y}, size);
}

plat::Rect CSymbolEditor::PlaceClipboard(plat::Point at)
{
    if (!m_bSymbolLoaded || !IsClipFull())
        return {};
    const plat::Size size = m_bmpSymbolClip->GetSize();
    m_bmpSymbol.BitBlt(at.x, at.y, size.cx, size.cy, m_bmpSymbolClip.get(), 0, 0, plat::RasterOp::SrcCopy);
    return Changed(plat::Rect::FromPointSize(at, size));
}

plat::Rect CSymbolEditor::DeletePixels(int undoLevels)
{
    if (!m_bSymbolLoaded)
        return {};
    PushUndo(undoLevels);
    const plat::Rect area = m_bSymbolSel ? m_rcSymbolSel : Whole();
    m_bmpSymbol.Fill(area, plat::RasterOp::Whiteness);
    return Changed(area);
}

void CSymbolEditor::PushUndo(int levels)
{
    if (!m_bSymbolLoaded)
        return;
    // With 3 levels and 3 steps held, the oldest goes before the new one is added; 0 levels
    // empties the list. A picture larger than kMaxUndoBytes is still kept as the only step, so
    // m_undoBytes can pass the limit, and the min below keeps the subtraction from going under
    // zero.
    const auto kept = static_cast<std::size_t>(std::clamp(levels, 0, kMaxUndoLevels));
    const std::size_t bytes = PictureBytes(m_bmpSymbol);
    // Room first: the old steps and the new one are never all held at once.
    while (!m_arrSymbolUndo.empty() &&
           (m_arrSymbolUndo.size() >= kept || bytes > kMaxUndoBytes - std::min(m_undoBytes, kMaxUndoBytes)))
        DropOldestUndo();
    if (kept == 0)
        return;
    try {
        m_arrSymbolUndo.push_back({m_bmpSymbol, m_saved.Current()});
    } catch (const std::bad_alloc&) {
        // The edit goes ahead without an undo step; the byte count is left as it was because
        // nothing was added.
        return;
    }
    m_undoBytes += bytes;
}

void CSymbolEditor::PushUndoOncePerPress(int levels)
{
    if (m_bPressSnapshot || !m_bSymbolLoaded)
        return;
    // Set even if PushUndo then keeps nothing, so one press makes at most one attempt.
    m_bPressSnapshot = true;
    PushUndo(levels);
}

void CSymbolEditor::DropOldestUndo()
{
    m_undoBytes -= PictureBytes(m_arrSymbolUndo.front().picture);
    m_arrSymbolUndo.pop_front();
}

void CSymbolEditor::ClearUndo()
{
    m_arrSymbolUndo.clear();
    m_undoBytes = 0;
}

bool CSymbolEditor::Undo()
{
    if (!CanUndo())
        return false;
    Snapshot& last = m_arrSymbolUndo.back();
    // The size has to be taken before the picture is moved out, or m_undoBytes would no longer
    // match the list.
    m_undoBytes -= PictureBytes(last.picture);
    m_bmpSymbol = std::move(last.picture);
    m_saved.Restore(last.id);
    m_arrSymbolUndo.pop_back();
    return true;
}

plat::Rect CSymbolEditor::StrokeTo(plat::Point p, int size, bool white)
{
    if (!m_bSymbolLoaded || p == m_ptLastPixel)
        return {};
    const int n = std::max(size, 1);
    plat::Rect area = plat::Rect::FromPointSize(p, {1, 1});
    if (!IsStrokeFresh()) {
        m_bmpSymbol.Line(m_ptLastPixel, p, n, Paint(white));
        area = plat::UnionRect(area, plat::Rect::FromPointSize(m_ptLastPixel, {1, 1}));
    }
    // The square stamps p itself, which the line leaves out and a fresh stroke has no line for.
    // With n = 3 at x 10 it covers 9 to 11.
    m_bmpSymbol.Fill(plat::Rect::FromPointSize({p.x - n / 2, p.y - n / 2}, {n, n}),
                     white ? plat::RasterOp::Whiteness : plat::RasterOp::Blackness);
    m_ptLastPixel = p;
    area.InflateRect(n, n);
    return Changed(area);
}

plat::Rect CSymbolEditor::DrawLine(plat::Point from, plat::Point to, int width, bool white)
{
    if (!m_bSymbolLoaded)
        return {};
    const int n = std::max(width, 1);
    // Each draw leaves out its end pixel: back again sets the other end.
    m_bmpSymbol.Line(from, to, n, Paint(white));
    m_bmpSymbol.Line(to, from, n, Paint(white));
    plat::Rect area{from.x, from.y, to.x, to.y};
    area.NormalizeRect();
    // Right and bottom are exclusive, so one is added to take in the end pixel before widening by
    // the pen.
    area.right += 1;
    area.bottom += 1;
    area.InflateRect(n, n);
    return Changed(area);
}

plat::Rect CSymbolEditor::DrawRectangle(plat::Rect band, int width, bool white)
{
    if (!m_bSymbolLoaded)
        return {};
    const int n = std::max(width, 1);
    band.NormalizeRect();
    plat::Rect r = band;
    // The frame is drawn as n nested one-pixel frames around the band's edge: width 3 on a band
    // from 10 to 20 draws 9 to 21, 10 to 20 and 11 to 19.
    r.InflateRect(n / 2, n / 2);
    for (int i = 0; i < n; ++i) {
        if (r.Width() != 1 || r.Height() != 1)
            m_bmpSymbol.FrameRect(r, Paint(white));
        r.InflateRect(-1, -1);
        // A side that would shrink to nothing keeps its last size, so a thick pen on a narrow band
        // never frames an inverted rectangle.
        if (r.Width() < 1)
            r.InflateRect(1, 0);
        if (r.Height() < 1)
            r.InflateRect(0, 1);
    }
    band.InflateRect(n, n);
    return Changed(band);
}

plat::Rect CSymbolEditor::DrawEllipse(plat::Rect band, int width, bool white)
{
    if (!m_bSymbolLoaded)
        return {};
    band.NormalizeRect();
    if (band.Width() != 1 || band.Height() != 1)
        m_bmpSymbol.Ellipse(band, std::max(width, 1), Paint(white), false);
    return Changed(band);
}

plat::Rect CSymbolEditor::Fill(plat::Point p, bool white)
{
    if (!IsOnPicture(p))
        return {};
    // In two colours the area bounded by the paint colour is the area of the
    // other colour around p.
    m_bmpSymbol.FloodFill(p, white);
    // A StrokeTo at this same point then does nothing. The whole picture is returned because the
    // extent of the fill is not worked out.
    m_ptLastPixel = p;
    return Changed(Whole());
}
