// Combining the four-state pictures that lie wholly in the region into one
// object of their joint rectangle: each state's picture shows them all at
// their places.
#include "editview/viewedit.h"

#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/placement.h"
#include "model/quobject.h"

#include <new>

namespace {

// Shared edges count as inside, so an object that exactly fills the region is taken.
bool Contains(const plat::Rect& outer, const plat::Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

bool CViewEdit::OnUpdateCombineObjects() const
{
    return GetEditMode() == EDIT_MODE_LAYOUT && m_bActivePane && IsLayoutOpen() && m_bRegion;
}

void CViewEdit::OnCombineObjects()
{
    if (!OnUpdateCombineObjects())
        return;
    CDisplayPage& page = *GetCurrentPage();
    std::vector<int> combined;
    std::vector<std::uint32_t> others;
    plat::Rect joint;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CQuObject* object = page.GetObjectAt(i);
        if (Contains(m_rcRegion, object->GetRect()) && IsSymbolObject(object, false)) {
            const plat::Rect rc = object->GetRect();
            // The first object sets the rectangle alone; joining it with the empty starting one
            // would pull the corner to (0, 0). After that it grows: 10 to 20 and 30 to 50 give 10
            // to 50.
            joint = combined.empty()
                        ? rc
                        : plat::Rect{std::min(joint.left, rc.left), std::min(joint.top, rc.top),
                                     std::max(joint.right, rc.right), std::max(joint.bottom, rc.bottom)};
            combined.push_back(i);
        } else {
            others.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // Nothing on the page has been touched yet, so fewer than two objects, or a joint rectangle
    // that leaves the band or is not free, simply ends the command.
    if (combined.size() < 2 || !Contains(GetEditableBand(), joint) ||
        !IsRectFreeOnPage(m_pages, {m_pages.m_nDisplayWidth, m_pages.m_nDisplayHeight}, joint,
                          m_pages.m_nCurPage, &others))
        return;
    std::unique_ptr<CQuObject> object;
    try {
        object = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, joint);
        object->SetLink(0);
        object->SetOption(0);
        for (unsigned state = 0; state < CQuObject::kStateCount; ++state) {
            auto picture = std::make_unique<plat::MonoBitmap>(joint.Width(), joint.Height());
            for (const int i : combined) {
                const CQuObject& part = *page.GetObjectAt(i);
                // Each part is placed relative to the joint corner: with joint left 10, a part at
                // 30 is drawn at x 20. A part without a picture for this state is skipped.
                if (const plat::MonoBitmap* bits = part.GetStateBitmap(state))
                    picture->BitBlt(part.GetRect().left - joint.left, part.GetRect().top - joint.top,
                                    bits->Width(), bits->Height(), bits, 0, 0, plat::RasterOp::SrcCopy);
            }
            object->SetStateBitmap(state, std::move(picture));
        }
    } catch (const std::bad_alloc&) {
        // Everything that allocates the new object comes before the transaction, so running out of
        // memory here leaves the page as it was.
        return;
    }
    CPageTransaction edit = EditPage();
    page.ReplaceObject(combined.front(), std::move(object));
    // The indices were collected in ascending order, so removal runs from the highest down and the
    // lower ones stay valid. The first is left out because it now holds the new object: for 1, 3
    // and 4, index 1 is replaced, then 4 and 3 are removed.
    for (auto i = combined.size() - 1; i > 0; --i)
        page.RemoveObject(combined[i]);
    InvalidateDisplayRect(joint);
    edit.Commit();
}
