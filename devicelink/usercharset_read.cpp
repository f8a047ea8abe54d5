#include "devicelink/usercharset_read.h"

#include "hostapi/parleaf.h"
#include "hostapi/parset.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

constexpr int kHighestStoredCode = 256; // code 255 + 1

// Fields of a set record, a character record and the pixel record.
constexpr int kSetChars = 4;
constexpr int kSetPixels = 5;
constexpr int kCharNumber = 0;
constexpr int kCharOffset = 1;
constexpr int kPixelBlock = 2;
// Fields of a background, a symbol and a symbol state.
constexpr int kBackgroundRuns = 2;
constexpr int kSymbolStates = 6;
constexpr int kStateCodes = 2;

// Per set, in the order of kSetNumbers: the codes stored displays use.
constexpr std::array<int, 2> kSetNumbers{CUserCharSet::kBackgroundSet, CUserCharSet::kSymbolSet};
using CodesInUse = std::array<CUserCharSet::Codes, 2>;

// The set lists (class 11) of the user-set structures, in file order. They
// stand at the top of every set the host writes, where the set's character
// lookup finds them too; the whole tree is searched only when they do not.
std::vector<const CParList*> SetLists(const CPSet& set)
{
    std::vector<CPSidStruc*> containers;
    set.GetPSidStrucList(parid::SidUserSets, containers, false);
    if (containers.empty())
        set.GetPSidStrucList(parid::SidUserSets, containers, true);
    std::vector<const CParList*> lists;
    for (const CPSidStruc* container : containers) {
        if (!container->IsClass(parid::ClassUserSets))
            continue;
        for (int i = 0; i < container->GetChildCount(); ++i) {
            const CPar* child = container->GetChild(i);
            if (child->GetKind() == ParKind::List && child->IsClass(parid::ClassList))
                lists.push_back(static_cast<const CParList*>(child));
        }
    }
    return lists;
}

// A set record's patterns by character number, found once for the whole set:
// looking each code up alone walked the parameter set again for every one of
// up to 255 codes. As the host reads a character, the first record of its
// number gives the pattern's offset in the set's pixel block.
class PatternIndex
{
  public:
    explicit PatternIndex(const CPStruc& record)
    {
        const CPSidStruc* pixels = record.GetRecordField(kSetPixels);
        const CPar* block = pixels != nullptr ? pixels->GetChild(kPixelBlock) : nullptr;
        if (block != nullptr && block->GetKind() == ParKind::Bytes)
            m_bytes = &static_cast<const CPChar*>(block)->Get();
        const CParList* chars = record.GetListField(kSetChars);
        for (int i = 0; chars != nullptr && i < chars->GetChildCount(); ++i) {
            const CPStruc* character = AsCharacter(chars->GetChild(i));
            const CPar* number = character != nullptr ? character->GetChild(kCharNumber) : nullptr;
            if (number != nullptr && number->GetKind() == ParKind::Int)
                m_first.try_emplace(static_cast<const CPInt*>(number)->Get(), character);
        }
    }

    // All zero when the character, its offset or its bytes are missing.
    CCharPattern Pattern(int charNumber) const
    {
        CCharPattern::Rows rows{};
        const auto found = m_first.find(charNumber);
        if (m_bytes == nullptr || found == m_first.end())
            return CCharPattern(rows);
        const int offset = found->second->GetIntField(kCharOffset);
        if (offset < 0 || static_cast<std::size_t>(offset) > m_bytes->size() ||
            m_bytes->size() - static_cast<std::size_t>(offset) < rows.size())
            return CCharPattern(rows);
        std::copy_n(m_bytes->begin() + offset, rows.size(), rows.begin());
        return CCharPattern(rows);
    }

  private:
    // Told by its kind: a cast per character costs more than the rest.
    static const CPStruc* AsCharacter(const CPar* node)
    {
        const bool record = node->GetKind() == ParKind::Struc || node->GetKind() == ParKind::Record;
        return record && node->IsClass(parid::ClassCharacter) ? static_cast<const CPStruc*>(node) : nullptr;
    }

    const std::vector<std::uint8_t>* m_bytes = nullptr;
    std::unordered_map<int, const CPStruc*> m_first;
};

// A character record that is not one, or whose number is not an integer,
// gives an empty pattern.
CCharPattern ReadPattern(const PatternIndex& index, const CPar* child)
{
    const auto* record = dynamic_cast<const CPStruc*>(child);
    if (record == nullptr || !record->IsClass(parid::ClassCharacter))
        return {};
    const auto* number = dynamic_cast<const CPInt*>(record->GetChild(kCharNumber));
    if (number == nullptr)
        return {};
    return index.Pattern(number->Get());
}

std::unique_ptr<CUserCharSet> ReadSet(const CPStruc& record)
{
    const int number = record.GetIntField(0);
    const int height = record.GetIntField(1);
    const int width = record.GetIntField(2);
    if (width != CUserCharSet::kCellSize || height != CUserCharSet::kCellSize)
        return nullptr;
    auto charSet = std::make_unique<CUserCharSet>(width, height, number);
    const PatternIndex index(record);
    const CParList* chars = record.GetListField(kSetChars);
    for (int i = 0; chars != nullptr && i < chars->GetChildCount() && !charSet->IsFull(); ++i)
        charSet->AddPattern(ReadPattern(index, chars->GetChild(i)));
    return charSet;
}

// Marks the code of every stored value in list (code + 1 each).
void MarkStoredCodes(const CParList* list, CUserCharSet::Codes& codes)
{
    for (int i = 0; list != nullptr && i < list->GetChildCount(); ++i) {
        const CPar* node = list->GetChild(i);
        const int value = node->GetKind() == ParKind::Int ? static_cast<const CPInt*>(node)->Get() : 0;
        if (value >= 1 && value <= CUserCharSet::kMaxPatterns)
            codes.set(static_cast<std::size_t>(value - 1));
    }
}

void MarkDisplayCodes(const CPListWHead& display, CodesInUse& codes)
{
    for (int i = 0; i < display.GetChildCount(); ++i) {
        const CPar* node = display.GetChild(i);
        if (node->GetKind() != ParKind::Record)
            continue;
        const auto* record = static_cast<const CPSidStruc*>(node);
        if (record->GetSid() == parid::SidBackground) {
            MarkStoredCodes(record->GetListField(kBackgroundRuns), codes[0]);
        } else if (record->GetSid() == parid::SidAnimatedSymbol) {
            const CParList* states = record->GetListField(kSymbolStates);
            for (int k = 0; states != nullptr && k < states->GetChildCount(); ++k) {
                if (const auto* state = dynamic_cast<const CPStruc*>(states->GetChild(k)))
                    MarkStoredCodes(state->GetListField(kStateCodes), codes[1]);
            }
        }
    }
}

// The display lists below node, wherever they stand, except rewritten.
void MarkOtherDisplays(const CPObj& node, const CPListWHead* rewritten, CodesInUse& codes)
{
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const CPar* child = node.GetChild(i);
        if (child->GetKind() == ParKind::ListWHead) {
            const auto* list = static_cast<const CPListWHead*>(child);
            const CPSidStruc* head = list->GetHead();
            if (head != nullptr && head->IsClass(parid::ClassDisplayHead)) {
                if (list != rewritten)
                    MarkDisplayCodes(*list, codes);
                continue;
            }
        }
        if (const auto* obj = dynamic_cast<const CPObj*>(child))
            MarkOtherDisplays(*obj, rewritten, codes);
    }
}

} // namespace

std::vector<std::unique_ptr<CUserCharSet>> ReadUserCharSets(const CPSet& set, const CPListWHead* rewritten)
{
    std::array<const CPStruc*, 2> records{};
    for (const CParList* list : SetLists(set)) {
        for (int i = 0; i < list->GetChildCount(); ++i) {
            const auto* record = dynamic_cast<const CPStruc*>(list->GetChild(i));
            if (record == nullptr || !record->IsClass(parid::ClassCharSet))
                continue;
            for (std::size_t k = 0; k < kSetNumbers.size(); ++k) {
                if (records[k] == nullptr && record->GetIntField(0) == kSetNumbers[k])
                    records[k] = record;
            }
        }
    }
    CodesInUse inUse;
    MarkOtherDisplays(set, rewritten, inUse);
    std::vector<std::unique_ptr<CUserCharSet>> sets;
    for (std::size_t k = 0; k < kSetNumbers.size(); ++k) {
        std::unique_ptr<CUserCharSet> read = records[k] ? ReadSet(*records[k]) : nullptr;
        if (read == nullptr)
            read = std::make_unique<CUserCharSet>(CUserCharSet::kCellSize, CUserCharSet::kCellSize,
                                                  kSetNumbers[k]);
        read->SetKeptCodes(inUse[k]);
        sets.push_back(std::move(read));
    }
    return sets;
}

std::vector<std::uint8_t> DecodeBackground(const CPStruc* record, int columns, int rows)
{
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    if (record == nullptr || !record->IsClass(parid::ClassBackground))
        return grid;
    const CParList* runs = record->GetListField(2);
    int row = 0;
    int column = 0;
    for (int i = 0; runs != nullptr && i < runs->GetChildCount() && row < rows; ++i) {
        // Told by its kind: a cast per run would cost more than the rest of the loop.
        const CPar* node = runs->GetChild(i);
        const int value = node->GetKind() == ParKind::Int ? static_cast<const CPInt*>(node)->Get() : 0;
        if (value == 0) {
            ++row;
            column = 0;
            continue;
        }
        if (column < columns && value >= 1 && value <= kHighestStoredCode)
            grid[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(value - 1);
        ++column;
    }
    return grid;
}
