// Layout mode combines the four-state pictures that lie wholly in the
// region into one object of their joint rectangle: each state's picture
// shows them all at their places.
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"

#include "editview/canvas/layoutplacement.h"

#include "model/displaypage.h"
#include "model/pagetransaction.h"
#include "model/placement.h"
#include "model/quobject.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

bool Contains(const plat::Rect& outer, const plat::Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The four-state objects wholly in the region, their joint rectangle and the
// page's other objects.
struct CombinePlan
{
    std::vector<int> combined;
    std::vector<std::uint32_t> others;
    plat::Rect joint;
};

CombinePlan PlanCombine(const CDisplayPage& page, const plat::Rect& region)
{
    CombinePlan plan;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CQuObject* object = page.GetObjectAt(i);
        if (Contains(region, object->GetRect()) && IsSymbolObject(object, false)) {
            const plat::Rect rc = object->GetRect();
            const plat::Rect& j = plan.joint;
            plan.joint = plan.combined.empty()
                             ? rc
                             : plat::Rect{std::min(j.left, rc.left), std::min(j.top, rc.top),
                                          std::max(j.right, rc.right), std::max(j.bottom, rc.bottom)};
            plan.combined.push_back(i);
        } else {
            plan.others.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return plan;
}

// A state whose picture cannot be made is left without one; the others
// still show every part.
std::unique_ptr<plat::MonoBitmap> CombinedState(const CDisplayPage& page, const CombinePlan& plan,
                                                unsigned state)
{
    try {
        auto picture = std::make_unique<plat::MonoBitmap>(plan.joint.Width(), plan.joint.Height());
        for (const int i : plan.combined) {
            const CQuObject& part = *page.GetObjectAt(i);
            if (const plat::MonoBitmap* bits = part.GetStateBitmap(state))
                picture->BitBlt(part.GetRect().left - plan.joint.left, part.GetRect().top - plan.joint.top,
                                bits->Width(), bits->Height(), bits, 0, 0, plat::RasterOp::SrcCopy);
        }
        return picture;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// Enabled only when the command would combine something: two four-state
// objects in the region whose joint rectangle lies free in the band.
bool CLayoutMode::CanCombine() const
{
    if (!m_view.IsModeInForce(*this) || !m_view.m_bActivePane || !m_view.HasLayoutDocument() ||
        !m_region.m_bRegion)
        return false;
    try {
        const CombinePlan plan = PlanCombine(*m_view.GetCurrentPage(), m_region.m_rcRegion);
        return plan.combined.size() >= 2 && Contains(m_view.GetEditableBand(), plan.joint) &&
               IsRectFreeOnPage(
                   m_view.GetPages(),
                   {m_view.GetPages().GetGeometry().width, m_view.GetPages().GetGeometry().height},
                   plan.joint, m_view.GetPages().GetCurrentPageIndex(), &plan.others);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CLayoutMode::Combine()
{
    if (!CanCombine())
        return;
    CDisplayPage& page = *m_view.GetCurrentPage();
    CombinePlan plan;
    std::unique_ptr<CQuObject> object;
    try {
        plan = PlanCombine(page, m_region.m_rcRegion);
        object = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plan.joint);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (!SymbolFitsDevice(plan.joint.GetSize(), CellSize()))
        return;
    const std::vector<int>& combined = plan.combined;
    const plat::Rect joint = plan.joint;
    object->SetLink(0);
    object->SetOption(0);
    for (unsigned state = 0; state < CQuObject::kStateCount; ++state)
        object->SetStateBitmap(state, CombinedState(page, plan, state));
    CPageTransaction edit = m_view.EditPage();
    page.ReplaceObject(combined.front(), std::move(object));
    for (auto i = combined.size() - 1; i > 0; --i)
        page.RemoveObject(combined[i]);
    RedrawDisplay(joint);
    edit.Commit();
}
