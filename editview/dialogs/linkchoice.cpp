/*
 * Picks the cache entries an object can be linked to and adjusts the object when one of them is
 * chosen. ListLinkRows filters the cache and returns cache indexes; ApplyLink takes such an index,
 * writes the link and its text, then branches on the object's kind to a helper that fits width,
 * text, state or format to the entry's information kind. Nothing is remembered between calls: the
 * state lives in the object and the cache, and the cache is only read.
 */
#include "editview/dialogs/linkchoice.h"

#include "editview/dialogs/objectfields.h"
#include "model/docache.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "model/statecaptions.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"

#include <algorithm>

namespace {

constexpr int IDS_TS_VALUE_LINKED = 3121;
// A TS value whose data object is of this information type shows the star placeholder.
constexpr unsigned kHiddenTsInfoType = 7;

void LinkBmValue(CQuObject& object, unsigned infoArt, int columns)
{
    const int width = BmValueWidth(infoArt, object.GetParam1(), columns);
    object.SetLength(static_cast<std::uint16_t>(width));
    object.SetParam2(infoArt);
    object.SetText(FitToCells(object.GetText(), width));
}

// The two-valued kinds have no states 0 and 3: the object leaves them for
// state 1, and those two state texts become blank fields.
void LinkStateTexts(CQuObject& object, unsigned infoArt, const LinkTarget& target)
{
    if (infoArt != 2 && infoArt != 3)
        return;
    if (object.GetState() == 0 || object.GetState() == 3) {
        object.SetState(1);
        object.SetText(object.GetStateText1());
    }
    // The blanks fill the object's whole length, and the same string is drawn below, so text and
    // picture of these states agree.
    const std::string blank(object.GetLength(), ' ');
    object.SetStateText0(blank);
    object.SetStateText3(blank);
    for (unsigned state : {0u, 3u}) {
        object.SetStateBitmap(state, target.renderText ? target.renderText(blank)
                                                       : object.m_context.RenderText(blank));
    }
}

// A state the data object cannot take gives way: state 0 to state 1, the
// others to state 0. The states are gone through in order, so a state moved
// to is looked at again when it comes later.
void LinkFourState(CQuObject& object, unsigned infoArt)
{
    for (int state = 0; state < CQuObject::kStateCount; ++state) {
        if (object.GetState() != state || IsStateAllowed(static_cast<int>(infoArt), state))
            continue;
        // With state 0 refused the object becomes state 1 with text "1", and the next turn tests
        // state 1.
        object.SetState(state == 0 ? 1u : 0u);
        object.SetText(state == 0 ? "1" : "0");
    }
}

void LinkValue(CQuObject& object, const CDOCache& cache, unsigned infoArt)
{
    if (infoArt == 8) {
        object.SetParam1(2);
    } else if (infoArt == 7) {
        object.SetParam2(7);
        const std::uint32_t displayTypes = cache.FindDisplayTypes(object.GetLink());
        const std::uint32_t format = object.GetParam1();
        // Format 1 needs bit 4 of the display types, format 3 needs bit 2, and format 2 is the
        // fallback. With display types 2, format 3 stays and format 1 becomes 2.
        const bool kept =
            (format == 1 && (displayTypes & 4) != 0) || (format == 3 && (displayTypes & 2) != 0);
        if (!kept)
            object.SetParam1(2);
    }
}

void LinkTsValue(CQuObject& object, const CDOCache& cache)
{
    // Negative when the cache has no entry for the link; the test below then skips the indexing
    // and the ordinary text is used.
    const int first = cache.FindDOIndex(object.GetLink());
    const bool hidden =
        first >= 0 && cache.GetEntries()[static_cast<std::size_t>(first)].dwInfoType == kHiddenTsInfoType;
    object.SetText(
        FitToCells(hidden ? std::string(csStarPlaceholder) : plat::LoadResString(IDS_TS_VALUE_LINKED),
                   object.GetLength()));
}

} // namespace

// Information kind 10 gives 4 cells, or 16 with width choice 0; 12 columns cut those 16 to 12. A
// column count of 0 or less sets no limit.
int BmValueWidth(unsigned infoArt, std::uint32_t widthChoice, int columns)
{
    int width = 2;
    if (infoArt == 10)
        width = 4;
    else if (infoArt == 11)
        width = 8;
    if (widthChoice == 0)
        width *= 4;
    return columns > 0 ? std::min(width, columns) : width;
}

LinkRows ListLinkRows(const CDOCache& cache, const CQuObject& object, plat::Size cell)
{
    LinkRows rows;
    const std::vector<CDOEntry>& entries = cache.GetEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CDOEntry& entry = entries[i];
        if (!CDOCache::IsObjectCompatible(entry.dwInfoArt, entry.dwInfoType, &object, cell.cx, cell.cy))
            continue;
        // The size before push_back is the number of the row about to be added: if entries 0, 2
        // and 5 fit and 5 holds the link, the row is 2.
        if (entry.dwObjAdr == object.GetLink())
            rows.preselected = static_cast<int>(rows.entries.size());
        rows.entries.push_back(static_cast<int>(i));
    }
    return rows;
}

void ApplyLink(CQuObject& object, const CDOCache& cache, int entryIndex, const LinkTarget& target)
{
    // at() throws for an index outside the cache, before the object has been touched.
    const CDOEntry& entry = cache.GetEntries().at(static_cast<std::size_t>(entryIndex));
    // LinkValue and LinkTsValue look the entry up through GetLink(), so the link must be set
    // before the switch.
    object.SetLink(entry.dwObjAdr);
    object.SetLinkText(cache.GetLinkText(entry.dwObjAdr));
    const unsigned infoArt = entry.dwInfoArt;
    switch (object.GetKind()) {
    case OBJ_KIND_BMWERT:
        LinkBmValue(object, infoArt, target.columns);
        break;
    case OBJ_KIND_ANWTEXT:
        LinkStateTexts(object, infoArt, target);
        break;
    case OBJ_KIND_SYMBOL:
    case OBJ_KIND_SYMBOL2:
        LinkFourState(object, infoArt);
        break;
    case OBJ_KIND_WERT:
        LinkValue(object, cache, infoArt);
        break;
    case OBJ_KIND_TSWERT:
        LinkTsValue(object, cache);
        break;
    default:
        break;
    }
}
