// Looking up one user character through its character record's byte offset.
#include "hostapi/charsetrecords.h"
#include "hostapi/parset.h"

namespace {

// Patterns larger than this are not user characters of any device.
constexpr int kMaxPatternSide = 256;

const CBP_CharSet* FindCharSet(const CPSet& set, int setNumber)
{
    // The sets stand at the top of every set the host writes; the whole tree
    // is searched only when they do not.
    std::vector<CPSidStruc*> containers;
    set.GetPSidStrucList(parid::SidUserSets, containers, false);
    if (containers.empty())
        set.GetPSidStrucList(parid::SidUserSets, containers, true);
    for (CPSidStruc* container : containers) {
        if (!container->IsClass(parid::ClassUserSets))
            continue;
        for (int i = 0; i < container->GetChildCount(); ++i) {
            auto* list = dynamic_cast<CParList*>(container->GetChild(i));
            if (!list || list->GetKind() != ParKind::List)
                continue;
            for (int k = 0; k < list->GetChildCount(); ++k) {
                auto* record = dynamic_cast<CBP_CharSet*>(list->GetChild(k));
                if (record && record->GetNumber() == setNumber)
                    return record;
            }
        }
    }
    return nullptr;
}

const CCharacter2Pixel* FindCharacter(const CBP_CharSet& charSet, int charNumber)
{
    CParList* chars = charSet.GetCharList();
    for (int i = 0; chars && i < chars->GetChildCount(); ++i) {
        auto* character = dynamic_cast<CCharacter2Pixel*>(chars->GetChild(i));
        if (character && character->GetCharNumber() == charNumber)
            return character;
    }
    return nullptr;
}

} // namespace

std::vector<std::uint8_t> CPSet::GetCharInfo(int charNumber, int setNumber) const
{
    const CBP_CharSet* charSet = FindCharSet(*this, setNumber);
    if (!charSet)
        return {};
    const int width = charSet->GetWidth();
    const int height = charSet->GetHeight();
    const CCharacter2Pixel* character = FindCharacter(*charSet, charNumber);
    const CBP_CharPixels* pixels = charSet->GetPixels();
    const std::vector<std::uint8_t>* block = pixels ? pixels->GetBlock() : nullptr;
    if (!character || !block || width < 1 || height < 1 || width > kMaxPatternSide ||
        height > kMaxPatternSide)
        return {};
    const std::size_t size = static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height);
    if (character->GetByteOffset() < 0)
        return {};
    const auto offset = static_cast<std::size_t>(character->GetByteOffset());
    if (offset > block->size() || block->size() - offset < size)
        return {};
    const auto first = block->begin() + static_cast<std::ptrdiff_t>(offset);
    return {first, first + static_cast<std::ptrdiff_t>(size)};
}
