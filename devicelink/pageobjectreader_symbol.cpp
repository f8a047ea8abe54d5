// Symbols and static texts of a page, read from their object records.
#include "devicelink/deviceparts.h"
#include "devicelink/pageobjectreader.h"
#include "devicelink/usercharset.h"
#include "hostapi/parleaf.h"
#include "hostapi/parset.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/codepage.h"

#include <algorithm>
#include <array>

namespace {

// Fields of a symbol record and of one of its states.
constexpr int kOptionField = 0;
constexpr int kLinkField = 1;
constexpr int kWidthField = 3;
constexpr int kHeightField = 4;
// The declared number of states must agree with the length of the list in field 6, or ReadSymbol
// rejects the record.
constexpr int kStateCountField = 5;
constexpr int kStateListField = 6;
constexpr int kCodeCountField = 1;
constexpr int kCodeListField = 2;

// Codes are stored one higher than they are, so 1 to 256 stand for 0 to 255 and a stored 0 is no
// code.
constexpr int kHighestStoredCode = 256; // code 255 + 1
// A text is two cells high, as the device draws it.
constexpr int kTextRows = 2;

using SymbolCodes = std::array<std::uint8_t, kMaxSymbolCells>;

// The state's first code-count codes; cells the state does not give, and
// values that are no code, stay code 0.
SymbolCodes ReadStateCodes(const CPar* node, int cells)
{
    SymbolCodes codes{};
    // The cast also gives null for a null node or one of another type; such a state then consists
    // of code 0 throughout.
    const auto* state = dynamic_cast<const CPStruc*>(node);
    const CParList* list = state != nullptr ? state->GetListField(kCodeListField) : nullptr;
    if (list == nullptr)
        return codes;
    // The smallest of the three limits wins: a count of 4 with 3 children and 6 cells reads 3
    // codes. The cell limit keeps the index inside the array, and a negative count reads nothing.
    const int count = std::min({state->GetIntField(kCodeCountField), list->GetChildCount(), cells});
    for (int i = 0; i < count; ++i) {
        const auto* value = dynamic_cast<const CPInt*>(list->GetChild(i));
        const int stored = value != nullptr ? value->Get() : 0;
        if (stored >= 1 && stored <= kHighestStoredCode)
            codes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(stored - 1);
    }
    return codes;
}

bool IsSymbolSize(int width, int height)
{
    // Both sides are bounded before they are multiplied, so huge values from a record do not reach
    // the product.
    return width >= 1 && height >= 1 && width <= kMaxSymbolCells && height <= kMaxSymbolCells &&
           width * height <= kMaxSymbolCells;
}

} // namespace

std::unique_ptr<CQuObject> objreader::ReadSymbol(const PairContext& context, const CPStruc& record,
                                                 int column, int row)
{
    const int width = record.GetIntField(kWidthField);
    const int height = record.GetIntField(kHeightField);
    // Must come before the states are read, since the code array holds no more than
    // kMaxSymbolCells entries.
    if (!IsSymbolSize(width, height))
        return nullptr;
    const std::optional<plat::Rect> rect = FreeCellRect(context, column, row, width, height);
    const int stateCount = record.GetIntField(kStateCountField);
    const CParList* states = record.GetListField(kStateListField);
    // A missing list counts as 0 states and passes only when the record declares 0 too. The loop
    // below then does not run, so the null list is not touched.
    if (!rect || (states != nullptr ? states->GetChildCount() : 0) != stateCount)
        return nullptr;

    // The state pictures are drawn from this character set, so a symbol cannot be read without it.
    const CUserCharSet* set201 = context.service.m_codes.FindUserCharSet(CUserCharSet::kSymbolSet);
    if (set201 == nullptr)
        return nullptr;
    auto object = std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, *rect);
    const int cells = width * height;
    // States beyond kStateCount are ignored. With fewer states in the record, the remaining ones
    // get no bitmap here.
    for (int k = 0; k < std::min(stateCount, CQuObject::kStateCount); ++k) {
        const SymbolCodes codes = ReadStateCodes(states->GetChild(k), cells);
        std::unique_ptr<plat::MonoBitmap> bitmap =
            set201->RenderCodes(std::span(codes.data(), static_cast<std::size_t>(cells)), width);
        // One state that cannot be drawn discards the whole symbol, including the states already
        // rendered.
        if (bitmap == nullptr)
            return nullptr;
        object->SetStateBitmap(static_cast<unsigned>(k), std::move(bitmap));
    }
    // Taken as stored, unlike the data objects, whose records hold the option inverted.
    object->SetOption(record.GetBoolField(kOptionField) ? 1 : 0);
    object->SetLink(static_cast<std::uint32_t>(record.GetIntField(kLinkField)));
    return object;
}

std::unique_ptr<CQuObject> objreader::ReadStaticText(const PairContext& context, const CPStruc& record,
                                                     int column, int row)
{
    const tTextRef ref = record.GetTextRefField(0);
    // The Unicode text has priority and is converted to the current code page; the set's other
    // text serves when there is none.
    const std::string text = context.set.ExistUniText(ref)
                                 ? plat::CodePage::Current().FromUtf16(context.set.GetUniText(ref))
                                 : context.set.GetText(ref);
    // The width is one cell per byte of the converted text, so 12 bytes need 12 x 2 cells, and a
    // character of two bytes takes two cells.
    const std::optional<plat::Rect> rect =
        FreeCellRect(context, column, row, static_cast<long long>(text.size()), kTextRows);
    if (!rect)
        return nullptr;
    std::unique_ptr<plat::MonoBitmap> picture = context.service.RenderText(text);
    // Null here means the text could not be drawn, which the caller cannot tell from a text
    // without room.
    if (picture == nullptr)
        return nullptr;
    auto object = std::make_unique<CQuObject>(OBJ_KIND_TEXT, *rect);
    object->SetText(text);
    object->SetCurrentBitmap(std::move(picture));
    return object;
}
