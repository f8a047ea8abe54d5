#include "hostapi/displayrecords.h"

#include "hostapi/parleaf.h"

#include <algorithm>

CBP_DisplayGeometry::CBP_DisplayGeometry() : CPSidStruc(parid::SidGeometry, parid::ClassGeometry)
{
    SetLabel("geometry");
    AddInt("width", 0);
    AddInt("height", 0);
    AddInt("cellw", 0);
    AddInt("cellh", 0);
    AddInt("title", 0);
    AddInt("footer", 0);
}

CBP_DisplayHead::CBP_DisplayHead() : CPSidStruc(parid::SidDisplayHead, parid::ClassDisplayHead)
{
    SetLabel("head");
    AddInt("level", 0);
    AddTextRef("title", {});
    AddTextRef("subtitle", {});
}

CBP_Background::CBP_Background() : CPSidStruc(parid::SidBackground, parid::ClassBackground)
{
    SetLabel("background");
    AddInt("charset", 200);
    AddInt("count", 0);
    AddList("runs");
}

std::vector<int> CBP_Background::GetRuns() const
{
    std::vector<int> runs;
    if (CParList* list = GetRunList()) {
        runs.reserve(static_cast<std::size_t>(list->GetChildCount()));
        for (int i = 0; i < list->GetChildCount(); ++i) {
            auto* value = dynamic_cast<CPInt*>(list->GetChild(i));
            runs.push_back(value ? value->Get() : 0);
        }
    }
    return runs;
}

void CBP_Background::SetRuns(const std::vector<int>& runs)
{
    CParList* list = GetRunList();
    if (!list)
        return;
    // Plain values already there take the new ones in place: a transfer
    // rewrites every page's background, and building tens of thousands of
    // nodes anew costs more than the rest of the record.
    const int count = static_cast<int>(runs.size());
    int kept = 0;
    for (; kept < std::min(count, list->GetChildCount()); ++kept) {
        CPar* value = list->GetChild(kept);
        if (value->GetKind() != ParKind::Int || !value->GetLabel().empty())
            break;
        static_cast<CPInt*>(value)->Set(runs[static_cast<std::size_t>(kept)]);
    }
    while (list->GetChildCount() > kept)
        list->EraseChild(list->GetChildCount() - 1);
    list->ReserveChildren(count);
    for (int i = kept; i < count; ++i)
        list->AppendNew<CPInt>(runs[static_cast<std::size_t>(i)]);
    SetCount(count);
}
