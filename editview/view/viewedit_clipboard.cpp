// The layout's internal clipboard: cut, copy, the armed paste and where a
// paste lands. Pasted texts are drawn anew in the device's glyphs, pasted
// pictures boxed to whole cells; what would leave the band or meet an
// object stays out.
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

namespace {

// Copies the selected objects and the region's pixels into the layout's clipboard and puts them
// back at a new place. CopyToClipboard makes its copies before it touches the clipboard or the
// page, so a refusal leaves both as they were. Pasting takes two steps: OnEditPasteLayout arms it,
// and PasteAt later shifts the pixels and the objects by one common offset. PasteObject then
// decides for one object at a time whether it may land, so a paste can succeed in part.
constexpr int kFirstPlaced = 2;

// Rounds up to a whole multiple of step: 13 with step 8 gives 20 / 8 * 8 = 16, and 16 stays 16. A
// step of zero or less returns the value unchanged, which avoids a division by zero.
int RoundUp(int value, int step)
{
    return step > 0 ? (value + step - 1) / step * step : value;
}

} // namespace

// Null means no region, no background or no memory; the caller owns the bitmap it gets.
std::unique_ptr<plat::MonoBitmap> CViewEdit::CopyRegion() const
{
    const CDisplayPage* page = GetCurrentPage();
    const plat::MonoBitmap* background = page != nullptr ? page->GetBackground() : nullptr;
    if (!Region().m_bRegion || background == nullptr)
        return nullptr;
    try {
        auto bits =
            std::make_unique<plat::MonoBitmap>(Region().m_rcRegion.Width(), Region().m_rcRegion.Height());
        bits->BitBlt(0, 0, Region().m_rcRegion.Width(), Region().m_rcRegion.Height(), background,
                     Region().m_rcRegion.left, Region().m_rcRegion.top, plat::RasterOp::SrcCopy);
        return bits;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// HasLayoutDocument includes a check for a current page, so CopyToClipboard may dereference the
// page once this returns true.
bool CViewEdit::OnUpdateEditCutLayout() const
{
    return HasLayoutDocument() && m_bActivePane && m_layoutMode->Selection().HasAny();
}

bool CViewEdit::OnUpdateEditPasteLayout() const
{
    return HasLayoutDocument() && m_bActivePane && Clip().IsFull();
}

// Cut takes the objects in descending order, copy in ascending order. A
// region whose pixels cannot be kept is left on the page, and nothing is
// cut with it.
bool CViewEdit::CopyToClipboard(bool cut)
{
    if (!OnUpdateEditCutLayout())
        return false;
    CDisplayPage& page = *GetCurrentPage();
    std::unique_ptr<plat::MonoBitmap> region;
    if (Region().m_bRegion) {
        region = CopyRegion();
        if (region == nullptr) {
            plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
            return false;
        }
    }
    std::vector<std::pair<int, std::unique_ptr<CQuObject>>> taken;
    // Objects below kFirstPlaced are never taken, even when selected. Nothing is removed in this
    // loop, so the count and the indices hold still.
    for (int n = kFirstPlaced; n < page.GetObjectCount(); ++n) {
        // With five objects, n runs 2, 3, 4 and cut visits 4, 3, 2.
        const int i = cut ? page.GetObjectCount() - 1 - (n - kFirstPlaced) : n;
        if (!page.IsSelected(i))
            continue;
        try {
            taken.emplace_back(i, std::make_unique<CQuObject>(*page.GetObjectAt(i)));
        } catch (const std::bad_alloc&) {
            continue; // an object that cannot be copied stays where it is
        }
    }
    // Leaving here keeps the clipboard's earlier contents, because it is emptied only further
    // down.
    if (taken.empty() && region == nullptr)
        return false;
    // A paste armed for the old contents must not go on with the new ones.
    m_layoutMode->SetInteraction(Interaction::None);
    Clip().Empty();
    // For cut the indices descend, so removing one object does not shift those still to be
    // removed. The rectangle to redraw is read while the object is still on the page.
    for (auto& [index, object] : taken) {
        if (cut) {
            m_layoutMode->RedrawDisplay(page.GetObjectAt(index)->GetRect());
            page.RemoveObject(index);
        }
        Clip().objects.push_back(std::move(object));
    }
    if (region != nullptr) {
        Clip().bitmap = std::move(region);
        // The bitmap has no position of its own; PasteAt needs this corner to keep the pixels in
        // place relative to the objects.
        Clip().origin = Region().m_rcRegion.TopLeft();
    }
    if (cut) {
        page.DeselectAll();
        if (Clip().bitmap != nullptr) {
            // The region's rectangle is needed for the fill, so the region is dropped afterwards.
            // The background exists here, since CopyRegion returns no bitmap without one.
            page.GetBackground()->Fill(Region().m_rcRegion, plat::RasterOp::Whiteness);
            m_layoutMode->Selection().DropRegion();
        }
    }
    return true;
}

void CViewEdit::OnEditCutLayout()
{
    // Opened before the page changes; the commit is told whether anything was taken.
    CPageTransaction edit = EditPage();
    edit.Commit(CopyToClipboard(true));
}

void CViewEdit::OnEditCopyLayout()
{
    CopyToClipboard(false);
}

// The next left click places the clipboard.
void CViewEdit::OnEditPasteLayout()
{
    if (!OnUpdateEditPasteLayout())
        return;
    m_layoutMode->SetInteraction(Interaction::PasteArmed);
    // Sets the paste cursor at once, without waiting for the next mouse move.
    UpdateCursor(ViewPoint(viewport()->mapFromGlobal(QCursor::pos())));
}

bool CViewEdit::PasteAt(int x, int y, const plat::Rect& reference)
{
    bool changed = false;
    return PasteAt(x, y, reference, changed);
}

// The region's pixels reach the page inside the band only, and the region
// is selected when all of it landed there.
bool CViewEdit::PasteAt(int x, int y, const plat::Rect& reference, bool& changed)
{
    changed = false;
    CDisplayPage* page = GetCurrentPage();
    if (page == nullptr)
        return false;
    // The offset from the reference's corner to the target: with the corner at (16, 8) and the
    // target at (40, 24) it is (24, 16), so an object at left 20 lands at left 44.
    const plat::Point d{x - reference.left, y - reference.top};
    const plat::Rect band = GetEditableBand();
    // The old region and selection go first, as what lands is selected in their place.
    m_layoutMode->Selection().DropRegion();
    SelectDisplayObject(-1, false);
    if (Clip().bitmap != nullptr && page->GetBackground() != nullptr) {
        plat::Rect r = plat::Rect::FromPointSize(Clip().origin, Clip().bitmap->GetSize());
        r.OffsetRect(d.x, d.y);
        plat::Rect drawn;
        if (drawn.IntersectRect(r, band)) {
            // The source starts where the band cuts in: if r begins at left 4 and the band at left
            // 8, copying starts at the bitmap's column 4.
            page->GetBackground()->BitBlt(drawn.left, drawn.top, drawn.Width(), drawn.Height(),
                                          Clip().bitmap.get(), drawn.left - r.left, drawn.top - r.top,
                                          plat::RasterOp::SrcCopy);
            changed = true;
            m_layoutMode->RedrawDisplay(drawn);
        }
        if (drawn == r) {
            Region().m_bRegion = true;
            Region().m_rcRegion = r;
        }
    }
    for (const auto& item : Clip().objects) {
        plat::Rect r = item->GetRect();
        r.OffsetRect(d.x, d.y);
        bool failed = false;
        if (PasteObject(*item, r, failed))
            changed = true;
        // Objects that landed before the failure stay on the page, so a false result can come with
        // changed set to true.
        if (failed) {
            plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
            return false;
        }
    }
    return true;
}

// One clipboard object at r, made anew for the page; false when it stays
// out. failed: a picture object could not be made.
bool CViewEdit::PasteObject(const CQuObject& item, const plat::Rect& r, bool& failed)
{
    CDisplayPage& page = *GetCurrentPage();
    const plat::Rect band = GetEditableBand();
    // An object must fit whole; unlike the region's pixels it is not clipped. Touching the band's
    // edge is allowed.
    if (r.left < band.left || r.top < band.top || r.right > band.right || r.bottom > band.bottom)
        return false;
    // Starts at 0, so the objects below kFirstPlaced block a paste too, as do objects added
    // earlier in the same paste.
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        plat::Rect common;
        if (common.IntersectRect(r, page.GetObjectAt(i)->GetRect()))
            return false;
    }
    std::unique_ptr<CQuObject> object;
    // Running out of memory elsewhere in this block just keeps the object out; only the picture
    // object's own creation sets failed and so ends the whole paste.
    try {
        switch (item.GetKind()) {
        case OBJ_KIND_TEXT: {
            if (item.GetText().empty())
                return false;
            auto bitmap = RenderText(item.GetText());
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
            auto boxed = std::make_unique<plat::MonoBitmap>(RoundUp(w, m_env.m_geometry.charWidth),
                                                            RoundUp(h, m_env.m_geometry.charHeight));
            // Centres the picture in its box: in cells of 8 by 16 a picture of 10 by 12 gets a box
            // of 16 by 16 and starts at (3, 2). An odd spare pixel falls to the right or the
            // bottom.
            boxed->BitBlt((boxed->Width() - w) / 2, (boxed->Height() - h) / 2, w, h, picture, 0, 0,
                          plat::RasterOp::SrcCopy);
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
            // A full copy keeps the item's other data. Unless it is a symbol object, its bitmap is
            // drawn anew from its text.
            object = std::make_unique<CQuObject>(item);
            if (!IsSymbolObject(object.get(), false)) {
                auto bitmap = RenderText(object->GetText());
                if (bitmap == nullptr)
                    return false;
                object->SetCurrentBitmap(std::move(bitmap));
            }
            // The copy still carries the rectangle it had on the clipboard.
            object->SetRect(r.left, r.top, r.right, r.bottom);
            break;
        }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The page takes ownership and object is empty from here on, so the redraw uses r. The
    // selection relies on the new object being the last one.
    page.AddObject(std::move(object));
    page.Select(page.GetObjectCount() - 1);
    m_layoutMode->RedrawDisplay(r);
    return true;
}
