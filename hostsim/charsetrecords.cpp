/*
 * Builds the user character set records with their default fields. Fields are found by position,
 * so the order in which the constructors append them is binding: the accessors expect the pixel
 * block at index 2 and the pixel record at index 5.
 */
#include "hostapi/charsetrecords.h"

#include "hostapi/parleaf.h"

CBP_UserCharSets::CBP_UserCharSets() : CPSidStruc(parid::SidUserSets, parid::ClassUserSets)
{
    SetLabel("usersets");
    AddList("sets");
}

CCharacter2Pixel::CCharacter2Pixel() : CPSidStruc(parid::SidCharacter, parid::ClassCharacter)
{
    AddInt("charno", 0);
    AddInt("offset", 0);
}

CBP_CharPixels::CBP_CharPixels() : CPSidStruc(parid::SidCharPixels, parid::ClassCharPixels)
{
    SetLabel("pixels");
    AddInt("count", 1);
    AddInt("bytetotal", 0);
    AppendNew<CPChar>()->SetLabel("block");
}

const std::vector<std::uint8_t>* CBP_CharPixels::GetBlock() const
{
    // A missing child and one of another type both end as nullptr here, so callers must test the
    // result.
    auto* block = dynamic_cast<CPChar*>(GetChild(2));
    return block ? &block->Get() : nullptr;
}

void CBP_CharPixels::SetBlock(std::vector<std::uint8_t> bytes)
{
    if (auto* block = dynamic_cast<CPChar*>(GetChild(2)))
        block->Set(std::move(bytes));
}

CBP_CharSet::CBP_CharSet() : CPSidStruc(parid::SidCharSet, parid::ClassCharSet)
{
    SetLabel("set");
    AddInt("number", 0);
    AddInt("height", 8);
    AddInt("width", 8);
    AddInt("count", 0);
    AddList("chars");
    AppendNew<CBP_CharPixels>();
}

CBP_CharPixels* CBP_CharSet::GetPixels() const
{
    return dynamic_cast<CBP_CharPixels*>(GetChild(5));
}
