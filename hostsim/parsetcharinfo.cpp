// Looking up one user character through its character record's byte offset.
// Records are recognised by their class and read by field position, as the
// editor reads them, whatever structure ids they carry.
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"

namespace {

// Patterns larger than this are not user characters of any device.
constexpr int kMaxPatternSide = 256;

// Fields of a set record, a character record and the pixel record.
constexpr int kSetNumber = 0;
constexpr int kSetHeight = 1;
constexpr int kSetWidth = 2;
constexpr int kSetChars = 4;
constexpr int kSetPixels = 5;
constexpr int kCharNumber = 0;
constexpr int kCharOffset = 1;
constexpr int kPixelBlock = 2;

// A record is told by its kind, which costs far less than a dynamic_cast:
// the loader asks for each of up to 255 characters in turn.
const CPStruc* AsRecordOfClass(const CPar* node, int classId)
{
    const bool record = node->GetKind() == ParKind::Struc || node->GetKind() == ParKind::Record;
    return record && node->IsClass(classId) ? static_cast<const CPStruc*>(node) : nullptr;
}

const CPStruc* FindCharSet(const CPSet& set, int setNumber)
{
    // The sets stand at the top of every set the host writes; the whole tree
    // is searched only when they do not.
    std::vector<CPSidStruc*> containers;
    set.GetPSidStrucList(parid::SidUserSets, containers, false);
    if (containers.empty())
        set.GetPSidStrucList(parid::SidUserSets, containers, true);
    for (const CPSidStruc* container : containers) {
        if (!container->IsClass(parid::ClassUserSets))
            continue;
        for (int i = 0; i < container->GetChildCount(); ++i) {
            const CPar* list = container->GetChild(i);
            if (list->GetKind() != ParKind::List)
                continue;
            const auto* sets = static_cast<const CParList*>(list);
            for (int k = 0; k < sets->GetChildCount(); ++k) {
                const CPStruc* record = AsRecordOfClass(sets->GetChild(k), parid::ClassCharSet);
                if (record && record->GetIntField(kSetNumber) == setNumber)
                    return record;
            }
        }
    }
    return nullptr;
}

const CPStruc* FindCharacter(const CPStruc& charSet, int charNumber)
{
    const CParList* chars = charSet.GetListField(kSetChars);
    for (int i = 0; chars && i < chars->GetChildCount(); ++i) {
        const CPStruc* character = AsRecordOfClass(chars->GetChild(i), parid::ClassCharacter);
        const CPar* number = character ? character->GetChild(kCharNumber) : nullptr;
        if (number && number->GetKind() == ParKind::Int &&
            static_cast<const CPInt*>(number)->Get() == charNumber)
            return character;
    }
    return nullptr;
}

} // namespace

std::vector<std::uint8_t> CPSet::GetCharInfo(int charNumber, int setNumber) const
{
    const CPStruc* charSet = FindCharSet(*this, setNumber);
    if (!charSet)
        return {};
    const int width = charSet->GetIntField(kSetWidth);
    const int height = charSet->GetIntField(kSetHeight);
    const CPStruc* character = FindCharacter(*charSet, charNumber);
    const CPSidStruc* pixels = charSet->GetRecordField(kSetPixels);
    const CPar* blockNode = pixels ? pixels->GetChild(kPixelBlock) : nullptr;
    const auto* block =
        blockNode && blockNode->GetKind() == ParKind::Bytes ? static_cast<const CPChar*>(blockNode) : nullptr;
    if (!character || !block || width < 1 || height < 1 || width > kMaxPatternSide ||
        height > kMaxPatternSide || character->GetIntField(kCharOffset) < 0)
        return {};
    const std::vector<std::uint8_t>& bytes = block->Get();
    const std::size_t size = static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height);
    const auto offset = static_cast<std::size_t>(character->GetIntField(kCharOffset));
    if (offset > bytes.size() || bytes.size() - offset < size)
        return {};
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    return {first, first + static_cast<std::ptrdiff_t>(size)};
}
