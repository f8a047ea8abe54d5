/*
 * Finds the display list of one level in a parameter set and turns its object records into host
 * handles. BuildLinkList gets the list from FindDisplayList and the order from LinkedObjects, then
 * matches each record's link with the object addresses of the host's list. A position in the
 * result stands for an object, so the order has to stay the same in both functions.
 */
#include "hostsim/displaylists.h"

#include "hostapi/displayrecords.h"

namespace hostsim {

CPListWHead* FindDisplayList(const CPSet& set, int level)
{
    std::vector<CPSidStruc*> backgrounds;
    set.GetPSidStrucList(parid::SidBackground, backgrounds, true);
    for (CPSidStruc* background : backgrounds) {
        // The level is stored in the list's head, so the search goes from a background up to its
        // parent list and down to that head.
        auto* list = dynamic_cast<CPListWHead*>(background->GetParent());
        CPSidStruc* head = list ? list->GetHead() : nullptr;
        if (head && head->IsClass(parid::ClassDisplayHead) && head->GetIntField(0) == level)
            return list;
    }
    return nullptr;
}

std::vector<const CBP_LinkedRecord*> LinkedObjects(const CPListWHead& display)
{
    std::vector<const CBP_LinkedRecord*> objects;
    // Child 0 is never taken, and children of other types are skipped without leaving a gap in the
    // numbering.
    for (int i = 1; i < display.GetChildCount(); ++i)
        if (auto* record = dynamic_cast<const CBP_LinkedRecord*>(display.GetChild(i)))
            objects.push_back(record);
    return objects;
}

std::vector<std::uint32_t> BuildLinkList(const CPSet& set, int level, const std::vector<DoEntry>& objects)
{
    std::vector<std::uint32_t> handles;
    const CPListWHead* display = FindDisplayList(set, level);
    if (!display)
        return handles;
    for (const CBP_LinkedRecord* record : LinkedObjects(*display)) {
        std::uint32_t handle = 0;
        for (const DoEntry& e : objects) {
            // A link of 0 matches nothing, even when an entry of this level has address 0.
            if (e.level == level && record->GetLink() != 0 && e.objAdr == record->GetLink()) {
                handle = e.hobj;
                break;
            }
        }
        // An object without a match still takes its place with 0; leaving it out would shift the
        // handles of the objects after it.
        handles.push_back(handle);
    }
    return handles;
}

} // namespace hostsim
