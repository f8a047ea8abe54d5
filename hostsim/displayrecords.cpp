/*
 * Sets up the fields of the geometry, head and background records and copies the background's runs
 * between its list and a plain vector. The order of the fields matters where they are read by
 * index: FindDisplayList takes the level from field 0 of the head.
 */
#include "hostapi/displayrecords.h"

#include "hostapi/parleaf.h"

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
            // A child that is not an integer gives 0, so the vector keeps one value per child and
            // the positions still agree.
            runs.push_back(value ? value->Get() : 0);
        }
    }
    return runs;
}

void CBP_Background::SetRuns(const std::vector<int>& runs)
{
    // Without a run list nothing changes, the count included.
    CParList* list = GetRunList();
    if (!list)
        return;
    list->SetIntValues(runs);
    // The count is a field of its own and has to follow the list: three runs give 3.
    SetCount(static_cast<int>(runs.size()));
}
