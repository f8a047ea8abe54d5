/*
 * Moves objects and a region's pixels between the current page and the mode's internal clipboard.
 * Cut and copy share Take, which finishes its copies before it empties the clipboard or changes
 * the page. An armed paste is a state of the mode; the click that ends it leads to Place, which
 * finds the destination and hands it to PasteAt, and PasteAt tries the objects one by one through
 * PasteObject. PlaceObject is the other way in, for a single object put down by the view's
 * insertion methods. Cut, Place and PlaceObject open a page transaction before the page changes
 * and commit it with whether anything did; PasteAt opens none, so its caller has to.
 */
#include "editview/view/layoutcopypaste.h"

#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"

#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QCursor>

#include <new>
#include <optional>

namespace {

// Take starts at this index, so objects 0 and 1 stay out of the clipboard even when they are
// selected.
constexpr int kFirstPlaced = 2;

// The next multiple of step for a value of zero or more: 17 with step 8 gives (17 + 7) / 8 * 8 =
// 24, and 16 stays 16. A step of zero or less returns the value as it is and so avoids a division
// by zero.
int RoundUp(int value, int step)
{
    return step > 0 ? (value + step - 1) / step * step : value;
}

} // namespace

CLayoutCopyPaste::CLayoutCopyPaste(CViewEdit& view, CLayoutMode& mode) : m_view(view), m_mode(mode) {}

// Null stands for no region, no background and no memory alike. Take calls this with a region
// present, so there null means that the pixels could not be kept.
std::unique_ptr<plat::MonoBitmap> CLayoutCopyPaste::CopyRegion() const
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    const plat::MonoBitmap* background = page != nullptr ? page->GetBackground() : nullptr;
    if (!m_mode.Region().m_bRegion || background == nullptr)
        return nullptr;
    try {
        auto bits = std::make_unique<plat::MonoBitmap>(m_mode.Region().m_rcRegion.Width(),
                                                       m_mode.Region().m_rcRegion.Height());
        bits->BitBlt(0, 0, m_mode.Region().m_rcRegion.Width(), m_mode.Region().m_rcRegion.Height(),
                     background, m_mode.Region().m_rcRegion.left, m_mode.Region().m_rcRegion.top,
                     plat::RasterOp::SrcCopy);
        return bits;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CLayoutCopyPaste::CanCopy() const
{
    return m_view.HasLayoutDocument() && m_view.m_bActivePane && m_mode.Selection().HasAny();
}

bool CLayoutCopyPaste::CanPaste() const
{
    return m_view.HasLayoutDocument() && m_view.m_bActivePane && m_mode.Clipboard().IsFull();
}

// Cut takes the objects in descending order, copy in ascending order. A
// region whose pixels cannot be kept is left on the page, and nothing is
// cut with it.
bool CLayoutCopyPaste::Take(bool cut)
{
    if (!CanCopy())
        return false;
    // CanCopy has to pass first, because the page is used from here on without a null test.
    CDisplayPage& page = *m_view.GetCurrentPage();
    std::unique_ptr<plat::MonoBitmap> region;
    if (m_mode.Region().m_bRegion) {
        // The pixels are copied before anything else, so a failure here leaves the page and the
        // old clipboard as they were.
        region = CopyRegion();
        if (region == nullptr) {
            plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
            return false;
        }
    }
    std::vector<std::pair<int, std::unique_ptr<CQuObject>>> taken;
    for (int n = kFirstPlaced; n < page.GetObjectCount(); ++n) {
        // With 6 objects a cut visits 5, 4, 3, 2 and a copy 2, 3, 4, 5. The count holds still
        // because nothing is removed in this loop. The removals below follow the same order,
        // highest index first, which keeps the lower indices still waiting in taken valid.
        const int i = cut ? page.GetObjectCount() - 1 - (n - kFirstPlaced) : n;
        if (!page.IsSelected(i))
            continue;
        try {
            taken.emplace_back(i, std::make_unique<CQuObject>(*page.GetObjectAt(i)));
        } catch (const std::bad_alloc&) {
            continue; // an object that cannot be copied stays where it is
        }
    }
    // Leaving before Empty keeps the earlier clipboard when nothing could be taken.
    if (taken.empty() && region == nullptr)
        return false;
    m_mode.SetInteraction(Interaction::None);
    m_mode.Clipboard().Empty();
    for (auto& [index, object] : taken) {
        if (cut) {
            // The rectangle is read while the object is still on the page; after the removal the
            // index no longer stands for it.
            m_mode.RedrawDisplay(page.GetObjectAt(index)->GetRect());
            page.RemoveObject(index);
        }
        m_mode.Clipboard().objects.push_back(std::move(object));
    }
    if (region != nullptr) {
        m_mode.Clipboard().bitmap = std::move(region);
        // The corner is kept in display pixels, like the objects' rectangles, so that PasteAt can
        // shift pixels and objects by the same distance.
        m_mode.Clipboard().origin = m_mode.Region().m_rcRegion.TopLeft();
    }
    if (cut) {
        page.DeselectAll();
        // The clipboard was emptied above, so a bitmap here is the one just taken. The fill needs
        // the region's rectangle and therefore comes before DropRegion.
        if (m_mode.Clipboard().bitmap != nullptr) {
            page.GetBackground()->Fill(m_mode.Region().m_rcRegion, plat::RasterOp::Whiteness);
            m_mode.Selection().DropRegion();
        }
    }
    return true;
}

void CLayoutCopyPaste::Cut()
{
    CPageTransaction edit = m_view.EditPage();
    // The transaction is open before Take touches the page; a cut that took nothing is committed
    // as no change.
    edit.Commit(Take(true));
}

void CLayoutCopyPaste::Copy()
{
    Take(false);
}

void CLayoutCopyPaste::ArmPaste()
{
    if (!CanPaste())
        return;
    m_mode.SetInteraction(Interaction::PasteArmed);
    // Arming moves no mouse, so the cursor is worked out again for the place where it rests now.
    m_view.UpdateCursor(m_view.ViewPoint(m_view.viewport()->mapFromGlobal(QCursor::pos())));
}

// The region's pixels reach the page inside the band only, and the region
// is selected when all of it landed there.
bool CLayoutCopyPaste::PasteAt(int x, int y, const plat::Rect& reference, bool& changed)
{
    // Set before the first return, so the caller can read it whatever the result. A paste that
    // ends with false may still have changed the page: the pieces placed before the failure stay,
    // and changed stays true.
    changed = false;
    CDisplayPage* page = m_view.GetCurrentPage();
    if (page == nullptr)
        return false;
    // Everything moves by this distance. With reference.left 16 and x 40 it is 24, so an object at
    // 24 lands at 48 and the spacing between the pieces is kept.
    const plat::Point d{x - reference.left, y - reference.top};
    const plat::Rect band = m_view.GetEditableBand();
    // The old selection goes first, because the pieces that land are selected one after another
    // and become the new one.
    m_mode.Selection().DropRegion();
    m_mode.Selection().Select(-1, false);
    if (m_mode.Clipboard().bitmap != nullptr && page->GetBackground() != nullptr) {
        plat::Rect r =
            plat::Rect::FromPointSize(m_mode.Clipboard().origin, m_mode.Clipboard().bitmap->GetSize());
        r.OffsetRect(d.x, d.y);
        plat::Rect drawn;
        if (drawn.IntersectRect(r, band)) {
            // The source offset skips what was clipped off: with r.left at -5 and the band
            // starting at 0, drawing starts at 0 and reads from column 5 of the bitmap.
            page->GetBackground()->BitBlt(drawn.left, drawn.top, drawn.Width(), drawn.Height(),
                                          m_mode.Clipboard().bitmap.get(), drawn.left - r.left,
                                          drawn.top - r.top, plat::RasterOp::SrcCopy);
            changed = true;
            m_mode.RedrawDisplay(drawn);
        }
        if (drawn == r) {
            m_mode.Region().m_bRegion = true;
            m_mode.Region().m_rcRegion = r;
        }
    }
    for (const auto& item : m_mode.Clipboard().objects) {
        plat::Rect r = item->GetRect();
        r.OffsetRect(d.x, d.y);
        bool failed = false;
        // A piece that does not fit is passed over and the next one is tried; failed alone ends
        // the loop. The items are read and not moved out, so the clipboard can be pasted again.
        if (PasteObject(*item, r, failed))
            changed = true;
        if (failed) {
            plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
            return false;
        }
    }
    return true;
}

// One clipboard object at r, made anew for the page; false when it stays
// out. failed: a picture object could not be made.
bool CLayoutCopyPaste::PasteObject(const CQuObject& item, const plat::Rect& r, bool& failed)
{
    CDisplayPage& page = *m_view.GetCurrentPage();
    const plat::Rect band = m_view.GetEditableBand();
    if (r.left < band.left || r.top < band.top || r.right > band.right || r.bottom > band.bottom)
        return false;
    // The scan begins at 0, not at kFirstPlaced, and it also meets the pieces this same paste has
    // already added.
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        plat::Rect common;
        if (common.IntersectRect(r, page.GetObjectAt(i)->GetRect()))
            return false;
    }
    std::unique_ptr<CQuObject> object;
    // The object is complete before the page receives it, so running out of memory in here leaves
    // the page without a half-made one.
    try {
        switch (item.GetKind()) {
        case OBJ_KIND_TEXT: {
            if (item.GetText().empty())
                return false;
            auto bitmap = m_view.RenderText(item.GetText());
            if (bitmap == nullptr)
                return false;
            object = std::make_unique<CQuObject>(OBJ_KIND_TEXT, r);
            object->SetText(item.GetText());
            object->SetCurrentBitmap(std::move(bitmap));
            break;
        }
        case OBJ_KIND_BITMAP: {
            const plat::MonoBitmap* picture = item.GetCurrentBitmap();
            if (picture == nullptr)
                return false;
            const int w = picture->Width();
            const int h = picture->Height();
            const plat::Size cell = m_mode.CellSize();
            // The picture is centred in a box of whole cells. With cells of 8 by 16, a picture of
            // 20 by 10 gets a box of 24 by 16 and is drawn at (2, 3).
            auto boxed = std::make_unique<plat::MonoBitmap>(RoundUp(w, cell.cx), RoundUp(h, cell.cy));
            boxed->BitBlt((boxed->Width() - w) / 2, (boxed->Height() - h) / 2, w, h, picture, 0, 0,
                          plat::RasterOp::SrcCopy);
            // This inner try tells one failure from the rest: it sets failed, which makes PasteAt
            // stop with a message, while a failed allocation elsewhere in this method just leaves
            // the piece out.
            try {
                object = std::make_unique<CQuObject>(OBJ_KIND_BITMAP, r);
            } catch (const std::bad_alloc&) {
                failed = true;
                return false;
            }
            object->SetCurrentBitmap(std::move(boxed));
            break;
        }
        default: {
            // Other kinds are copied whole, and those that IsSymbolObject turns down get a bitmap
            // drawn anew from their text. The copy still has its clipboard position, so the
            // rectangle is set afterwards.
            object = std::make_unique<CQuObject>(item);
            if (!IsSymbolObject(object.get(), false)) {
                auto bitmap = m_view.RenderText(object->GetText());
                if (bitmap == nullptr)
                    return false;
                object->SetCurrentBitmap(std::move(bitmap));
            }
            object->SetRect(r.left, r.top, r.right, r.bottom);
            break;
        }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    page.AddObject(std::move(object));
    // Selecting the last index relies on AddObject appending.
    page.Select(page.GetObjectCount() - 1);
    m_mode.RedrawDisplay(r);
    return true;
}

// The clipboard follows the mouse from the click, centred on the clicked
// cell, and lands where the button goes up. A clipboard as large as the
// band (what select all took) lands in its place at once.
void CLayoutCopyPaste::Place(const MouseInput& input)
{
    if (!m_mode.Clipboard().IsFull())
        return;
    // Disarmed before the drag, so a cancelled drag leaves no paste waiting.
    m_mode.SetInteraction(Interaction::None);
    const plat::Rect all = m_mode.Clipboard().Union();
    const plat::Rect band = m_view.GetEditableBand();
    std::optional<plat::Point> to;
    if (all.GetSize() == band.GetSize()) {
        to = band.TopLeft();
    } else {
        const TrackGeometry geo = m_mode.TrackingGeometry();
        const plat::Point cell = geo.CellEdge(geo.ClientToDisplay(input.point));
        // Centres in whole cells: at a cell width of 8, a clipboard 40 wide is 5 cells and starts
        // (5 - 1) / 2 = 2 cells left of the clicked one. One 32 wide is 4 cells and starts 1 cell
        // left, with the odd cell on the right. Vertically the clicked cell is the top row.
        const int left = cell.x - (all.Width() / geo.CellWidth() - 1) / 2 * geo.CellWidth();
        CObjectTracker tracker(geo, OBJ_TRACK_FLOATING, all, m_mode.ClipboardItems());
        tracker.m_rcPlace = plat::Rect::FromPointSize({left, cell.y}, all.GetSize());
        if (m_mode.TrackObjects(tracker, input.point, false))
            to = geo.ClientToDisplay(tracker.m_rect.TopLeft());
    }
    if (!to)
        return;
    CPageTransaction edit = m_view.EditPage();
    bool changed = false;
    // The union serves as the reference, so its top-left corner lands on the destination. The
    // result is not needed here, because changed decides the commit and keeps what was placed
    // before a failure.
    PasteAt(to->x, to->y, all, changed);
    edit.Commit(changed);
}

// There is no drag here: the click's client point goes straight to the insertion method for the
// object's kind. The selection is cleared inside the transaction, before the insertion is tried.
bool CLayoutCopyPaste::PlaceObject(const MouseInput& input, const CQuObject& object)
{
    m_mode.SetInteraction(Interaction::None);
    CPageTransaction edit = m_view.EditPage();
    m_mode.Selection().DropRegion();
    m_mode.Selection().Select(-1, false);
    bool placed = false;
    switch (object.GetKind()) {
    case OBJ_KIND_TEXT:
        placed = m_view.InsertTextObject(input.point, &object);
        break;
    case OBJ_KIND_BITMAP:
        placed = m_view.InsertBitmapObject(input.point, &object);
        break;
    default:
        placed = m_view.InsertLinkedObject(input.point, &object);
        break;
    }
    return edit.Commit(placed);
}
