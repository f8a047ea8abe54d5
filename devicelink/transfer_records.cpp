// The records a transfer rewrites besides the objects: the user character
// sets and the background of each page.
#include "devicelink/displaytransfer.h"
#include "devicelink/sparerecords.h"
#include "devicelink/transfersteps.h"
#include "devicelink/usercharset.h"
#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"

#include <algorithm>

namespace {

// Fields of a set record and of its pixel record.
enum SetField { kNumber, kHeight, kWidth, kCount, kCharList, kPixels };
enum PixelField { kPixelCount, kByteTotal, kBlock };

bool IsLeaf(const CPObj& node, int index, ParKind kind)
{
    const CPar* child = node.GetChild(index);
    return child != nullptr && child->GetKind() == kind;
}

// A set record with its fields in place, so that every field written lands.
bool IsWellFormedSet(const CPStruc& record)
{
    const CPSidStruc* pixels = record.GetRecordField(kPixels);
    return IsLeaf(record, kHeight, ParKind::Int) && IsLeaf(record, kWidth, ParKind::Int) &&
           IsLeaf(record, kCount, ParKind::Int) && record.GetListField(kCharList) != nullptr &&
           pixels != nullptr && IsLeaf(*pixels, kPixelCount, ParKind::Int) &&
           IsLeaf(*pixels, kByteTotal, ParKind::Int) && IsLeaf(*pixels, kBlock, ParKind::Bytes);
}

bool IsCharacterRecord(const CPar* node)
{
    const auto* record = dynamic_cast<const CPStruc*>(node);
    return record != nullptr && record->IsClass(parid::ClassCharacter) && IsLeaf(*record, 0, ParKind::Int) &&
           IsLeaf(*record, 1, ParKind::Int);
}

// The set lists of the user-set structures where the host looks for a set:
// those at the top of the parameter set, or any in it when there are none.
std::vector<CParList*> SetLists(const CPSet& set)
{
    std::vector<CPSidStruc*> containers;
    set.GetPSidStrucList(parid::SidUserSets, containers, false);
    if (containers.empty())
        set.GetPSidStrucList(parid::SidUserSets, containers, true);
    std::vector<CParList*> lists;
    for (CPSidStruc* container : containers) {
        for (int i = 0; container->IsClass(parid::ClassUserSets) && i < container->GetChildCount(); ++i) {
            CPar* child = container->GetChild(i);
            if (child->GetKind() == ParKind::List)
                lists.push_back(static_cast<CParList*>(child));
        }
    }
    return lists;
}

// The first set record with number, as the host finds it; null when none.
CPStruc* FindSetRecord(const std::vector<CParList*>& lists, int number)
{
    for (CParList* list : lists) {
        for (int i = 0; i < list->GetChildCount(); ++i) {
            auto* record = dynamic_cast<CPStruc*>(list->GetChild(i));
            if (record != nullptr && record->IsClass(parid::ClassCharSet) &&
                record->GetIntField(kNumber) == number)
                return record;
        }
    }
    return nullptr;
}

// A new, empty set record in the first set list, made with the structure when needed.
CPStruc* AddSetRecord(CPSet& set, std::vector<CParList*>& lists, int number)
{
    if (lists.empty())
        lists.push_back(set.AppendNew<CBP_UserCharSets>()->GetSetList());
    auto* record = lists.front()->AppendNew<CBP_CharSet>();
    record->SetNumber(number);
    return record;
}

} // namespace

std::vector<int> transfer::BackgroundStream(std::span<const std::uint8_t> codes, int columns, int rows,
                                            int titleRows)
{
    const std::size_t width = static_cast<std::size_t>(std::max(0, columns));
    const std::size_t first = static_cast<std::size_t>(std::max(0, titleRows));
    const std::size_t last = static_cast<std::size_t>(std::max(0, rows - 1)); // one past the last row written
    std::vector<int> stream(first, 0);
    stream.reserve(first + std::max(first, last) * (width + 1));
    for (std::size_t row = first; row < last; ++row) {
        // The row as far as the codes reach, without its trailing empty cells.
        const std::size_t begin = std::min(row * width, codes.size());
        const std::span<const std::uint8_t> cells =
            codes.subspan(begin, std::min(width, codes.size() - begin));
        std::size_t end = cells.size();
        while (end > 0 && cells[end - 1] == 0)
            --end;
        for (std::size_t column = 0; column < end; ++column)
            stream.push_back(cells[column] + 1);
        stream.push_back(0);
    }
    return stream;
}

std::vector<std::uint8_t> transfer::PackPatterns(const CUserCharSet& charSet)
{
    const std::size_t height = static_cast<std::size_t>(charSet.GetHeight());
    const std::size_t bytesPerPattern = static_cast<std::size_t>((charSet.GetWidth() + 7) / 8) * height;
    std::vector<std::uint8_t> block(bytesPerPattern * charSet.GetPatternList().size(), 0);
    std::size_t offset = 0;
    for (const CCharPattern& pattern : charSet.GetPatternList()) {
        // The patterns are one byte wide: byte column 0 holds the rows.
        std::copy_n(pattern.GetRows().begin(), std::min(height, pattern.GetRows().size()),
                    block.begin() + offset);
        offset += bytesPerPattern;
    }
    return block;
}

void transfer::WriteCharSetRecord(CPStruc& record, const CUserCharSet& charSet)
{
    const int count = charSet.GetPatternCount();
    const int bytesPerPattern = (charSet.GetWidth() + 7) / 8 * charSet.GetHeight();
    std::vector<std::uint8_t> block = PackPatterns(charSet);
    record.SetIntField(kHeight, charSet.GetHeight());
    record.SetIntField(kWidth, charSet.GetWidth());
    CPSidStruc& pixels = *record.GetRecordField(kPixels);
    pixels.SetIntField(kPixelCount, 1);
    pixels.SetIntField(kByteTotal, static_cast<int>(block.size()));
    record.SetIntField(kCount, count);

    CParList& chars = *record.GetListField(kCharList);
    for (int j = 0; j < count; ++j) {
        if (!IsCharacterRecord(chars.GetChild(j))) {
            chars.EraseChild(j);
            chars.InsertNew<CCharacter2Pixel>(j);
        }
        auto& character = dynamic_cast<CPStruc&>(*chars.GetChild(j));
        character.SetIntField(0, j + 1);
        character.SetIntField(1, j * bytesPerPattern);
    }
    while (chars.GetChildCount() > count)
        chars.EraseChild(chars.GetChildCount() - 1);
    dynamic_cast<CPChar&>(*pixels.GetChild(kBlock)).Set(std::move(block));
}

void transfer::WriteUserCharSets(CPSet& set, std::span<const CUserCharSet* const> charSets)
{
    std::vector<CParList*> lists = SetLists(set);
    for (const CUserCharSet* charSet : charSets) {
        const int number = charSet->GetSetNumber();
        CPStruc* record = FindSetRecord(lists, number);
        if (record == nullptr && charSet->GetPatternCount() == 0)
            continue;
        if (record == nullptr)
            record = AddSetRecord(set, lists, number);
        if (!IsWellFormedSet(*record)) {
            // Rebuilt whole in its place: every field follows from the set.
            CPObj& parent = *record->GetParent();
            int index = 0;
            while (parent.GetChild(index) != record)
                ++index;
            parent.EraseChild(index);
            record = parent.InsertNew<CBP_CharSet>(index);
            record->SetIntField(kNumber, number);
        }
        WriteCharSetRecord(*record, *charSet);
    }
}

void CDisplayTransfer::ExportBackground(CPListWHead& list, int nPage, int& nChild) const
{
    auto* record = m_spareRecords.RecordAt<CBP_Background>(list, nChild++);
    record->SetCharSet(CUserCharSet::kBackgroundSet);
    const CDisplayPage* page = m_pages.GetPage(nPage);
    const plat::MonoBitmap* background = page != nullptr ? page->GetBackground() : nullptr;
    if (background == nullptr || page->GetCodes() == nullptr || m_env.m_geometry.charHeight <= 0)
        return record->SetRuns(transfer::BackgroundStream({}, 0, 0, 0));
    // The codes are the tiles of the page's picture, row by row.
    const int columns = background->Width() / CUserCharSet::kCellSize;
    const int rows = background->Height() / CUserCharSet::kCellSize;
    const std::span<const std::uint8_t> codes(page->GetCodes(), static_cast<std::size_t>(columns * rows));
    record->SetRuns(transfer::BackgroundStream(codes, columns, rows,
                                               m_env.m_geometry.titleHeight / m_env.m_geometry.charHeight));
}
