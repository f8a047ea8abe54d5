/*
 * Builds the parameter records for positions, static texts and animated symbols as labelled fields
 * in a fixed order. That order matters because fields are also reached by index, as in
 * SetStateCount. The setters for codes and states change a list and its count field together, so
 * the two agree afterwards.
 */
#include "hostapi/objectrecords.h"

#include "hostapi/parleaf.h"

CBP_Position::CBP_Position() : CPSidStruc(parid::SidPosition, parid::ClassPosition)
{
    SetLabel("pos");
    AddInt("col", 0);
    AddInt("row", 0);
}

CBP_StaticText::CBP_StaticText() : CPSidStruc(parid::SidStaticText, parid::ClassOfSid(parid::SidStaticText))
{
    SetLabel("text");
    AddTextRef("text", {});
}

CBP_SymbolState::CBP_SymbolState()
    : CPSidStruc(parid::SidSymbolState, parid::ClassOfSid(parid::SidSymbolState))
{
    SetLabel("state");
    AddInt("index", 0);
    AddInt("codecount", 0);
    AddList("codes");
}

std::vector<int> CBP_SymbolState::GetCodes() const
{
    std::vector<int> codes;
    if (CParList* list = GetCodeList()) {
        codes.reserve(static_cast<std::size_t>(list->GetChildCount()));
        for (int i = 0; i < list->GetChildCount(); ++i) {
            auto* value = dynamic_cast<CPInt*>(list->GetChild(i));
            // A child that is not an integer leaf counts as 0, so later codes keep their
            // positions.
            codes.push_back(value ? value->Get() : 0);
        }
    }
    return codes;
}

void CBP_SymbolState::SetCodes(const std::vector<int>& codes)
{
    CParList* list = GetCodeList();
    if (!list)
        return;
    list->SetIntValues(codes);
    SetCodeCount(static_cast<int>(codes.size()));
}

CBP_AnimatedSymbol::CBP_AnimatedSymbol() : CBP_LinkedRecord(parid::SidAnimatedSymbol, 1)
{
    SetLabel("symbol");
    AddBool("option", false);
    AddInt("link", 0);
    AddInt("charset", 201);
    AddInt("width", 0);
    AddInt("height", 0);
    AddInt("statecount", 0);
    AddList("states");
}

void CBP_AnimatedSymbol::SetStateCount(int count)
{
    CParList* list = GetStateList();
    if (!list || count < 0)
        return;
    SetIntField(5, count);
    // Shrinking drops states from the end and growing appends them, so the states below both
    // counts stay untouched.
    while (list->GetChildCount() > count)
        list->EraseChild(list->GetChildCount() - 1);
    // AppendNew runs before the argument is evaluated, so the count already includes the new
    // state: the first one added to an empty list gets index 1 - 1 = 0.
    while (list->GetChildCount() < count)
        list->AppendNew<CBP_SymbolState>()->SetIndex(list->GetChildCount() - 1);
}

CBP_SymbolState* CBP_AnimatedSymbol::GetState(int index) const
{
    CParList* list = GetStateList();
    return list ? dynamic_cast<CBP_SymbolState*>(list->GetChild(index)) : nullptr;
}
