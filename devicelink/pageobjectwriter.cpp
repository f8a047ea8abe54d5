// Writing one page's data, symbol and text objects into the display list
// during a transfer to the device.
#include "devicelink/pageobjectwriter.h"

#include "devicelink/pageobjectreader.h"
#include "devicelink/sparerecords.h"
#include "devicelink/transfersteps.h"
#include "hostapi/dorecords.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>

namespace {

// Turns a page's objects into pairs of position and object record in the display list. ObjectOrder
// gives the sequence, and WriteDataObject tests an object with CheckDataObject before it touches
// the list. It then writes the position and next to it the record of the object's kind, both
// obtained through the spare records. The child index is shared by these steps and grows by two
// for an object written and by nothing for one refused. ReportRefusal turns the returned reason
// into a message.
constexpr int kFirstUserObject = 2;
constexpr int kSymbolCharSet = 201;

void WriteSymbol(CBP_AnimatedSymbol& record, const CQuObject& object, int width, int height)
{
    // Written as it is; only the data records hold the option inverted.
    record.SetOption(object.GetOption() != 0);
    record.SetLink(static_cast<int>(object.GetLink()));
    record.SetCharSet(kSymbolCharSet);
    record.SetWidth(width);
    record.SetHeight(height);
    // States taken over would keep fields a new state does not have.
    if (CParList* states = record.GetStateList())
        states->RemoveAllChildren();
    // The full number of states is written whatever the object holds, and it is set before the
    // loop fetches the states.
    record.SetStateCount(CQuObject::kStateCount);
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (int k = 0; k < CQuObject::kStateCount; ++k) {
        CBP_SymbolState* state = record.GetState(k);
        // A state without codes, and cells its picture did not reach, show code 0.
        const std::vector<std::uint8_t>* codes = object.GetStateCodes(static_cast<unsigned>(k));
        // Cells start as 1, the stored form of code 0. Codes {0, 65} for 3 cells become 1, 66, 1,
        // and codes beyond the cells are dropped. ReadStateCodes takes the 1 off again.
        std::vector<int> stored(cells, 1);
        for (std::size_t i = 0; codes != nullptr && i < std::min(cells, codes->size()); ++i)
            stored[i] = (*codes)[i] + 1;
        state->SetIndex(k);
        state->SetCodes(stored);
    }
}

CBP_DORecord* InsertDORecord(CPListWHead& list, int child, unsigned kind, CSpareRecords& spares)
{
    // Whatever has no case becomes a status record, so symbols, texts and Verriegelung objects
    // must be sorted out before the call.
    switch (kind) {
    case OBJ_KIND_MDTEXT:
        return spares.RecordAt<CBP_DOMdText>(list, child);
    case OBJ_KIND_TSWERT:
        return spares.RecordAt<CBP_DOTsWert>(list, child);
    case OBJ_KIND_WERT:
        return spares.RecordAt<CBP_DOWert>(list, child);
    case OBJ_KIND_ZEIT:
        return spares.RecordAt<CBP_DOZeit>(list, child);
    case OBJ_KIND_BMWERT:
        return spares.RecordAt<CBP_DOBmWert>(list, child);
    default:
        return spares.RecordAt<CBP_DOStatus>(list, child);
    }
}

// The object record of a data object (kinds 4 to 10) at child.
void WriteDataRecord(CPListWHead& list, int child, const CQuObject& object, CSpareRecords& spares)
{
    const int link = static_cast<int>(object.GetLink());
    // This record takes just a link and is not handled as a CBP_DORecord, so it is finished before
    // the option is written.
    if (object.GetKind() == OBJ_KIND_VERRIEGELUNG) {
        spares.RecordAt<CBP_DOVerriegelung>(list, child)->SetLink(link);
        return;
    }
    CBP_DORecord* record = InsertDORecord(list, child, object.GetKind(), spares);
    // Option 0 is stored as true, the reverse of what ReadDataObject does.
    record->SetInvOption(object.GetOption() == 0);
    record->SetLink(link);
    // The record's own type decides which further fields are filled. MD text, TS-Wert and status
    // records match none of the casts and are complete with option and link.
    if (auto* value = dynamic_cast<CBP_DOWert*>(record)) {
        value->SetFormat(static_cast<int>(object.GetParam1()));
        value->SetFlag(object.GetParam2() != 0);
    } else if (auto* time = dynamic_cast<CBP_DOZeit*>(record)) {
        // The mask undoes the sign extension made on reading: 0xFFFFFFFF becomes 0xFFFF again.
        time->SetTextRef({static_cast<std::uint16_t>(object.GetParam1() & 0xFFFF),
                          static_cast<std::uint16_t>(object.GetParam2() & 0xFFFF)});
        time->SetExtra(1);
    } else if (auto* bm = dynamic_cast<CBP_DOBmWert*>(record)) {
        // The second parameter of a BM value is not written; on reading it is filled from the
        // linked data object.
        bm->SetWidthFlag(object.GetParam1() != 0 ? 1 : 0);
    }
}

} // namespace

std::vector<int> objwriter::ObjectOrder(const CDisplayPage& page)
{
    // The list stays empty when the page has no object from index 2 on.
    std::vector<int> order;
    for (int i = kFirstUserObject; i < page.GetObjectCount(); ++i)
        order.push_back(i);
    const auto first = std::find_if(order.begin(), order.end(),
                                    [&page](int i) { return page.GetObjectAt(i)->GetStartFlag() != 0; });
    // Moves just the first flagged object to the front and keeps the order of the rest: 2, 3, 4, 5
    // with the flag on 4 becomes 4, 2, 3, 5. Without a flagged object the rotation changes
    // nothing.
    std::rotate(order.begin(), first, first == order.end() ? first : first + 1);
    return order;
}

void objwriter::WritePosition(CPListWHead& list, int& child, const CQuObject& object, CellSize cells,
                              int columnShift, CSpareRecords& spares)
{
    const plat::Rect rect = object.GetRect();
    // Advancing child here puts the object record directly behind its position, which is how the
    // pair is stored.
    auto* position = spares.RecordAt<CBP_Position>(list, child++);
    // The division drops part cells: a left edge of 50 pixels with 8-pixel cells is column 6, and
    // a shift of 4 stores 10.
    position->SetColumn(rect.left / cells.width + columnShift);
    position->SetRow(rect.top / cells.height);
}

objwriter::Refusal objwriter::CheckDataObject(const CQuObject& object, CellSize cells)
{
    const ObjectRecordKind* kind = FindObjectRecordKindOf(object.GetKind());
    // Static texts have a row in the table but are refused here, because WriteDataRecord has no
    // case for them.
    if (kind == nullptr || kind->kind == OBJ_KIND_TEXT)
        return Refusal::UnknownKind;
    // Data objects pass without a size test, since their records are given no height and no width
    // in cells.
    if (kind->sid != parid::SidAnimatedSymbol)
        return Refusal::None;
    const plat::Rect rect = object.GetRect();
    // Whole cells count, so a symbol 7 pixels wide has none in 8-pixel cells.
    if (rect.Width() / cells.width < 1 || rect.Height() / cells.height < 1)
        return Refusal::NoCells;
    if (SymbolCells(rect.Width(), rect.Height(), cells.width, cells.height) > kMaxSymbolCells)
        return Refusal::TooManyCells;
    return Refusal::None;
}

void objwriter::ReportRefusal(Refusal refusal, const CQuObject& object, CellSize cells, int page)
{
    const plat::Rect rect = object.GetRect();
    // Page, row and column count from 0 in the program and from 1 in the message.
    const int row = rect.top / cells.height + 1;
    const int column = rect.left / cells.width + 1;
    if (refusal == Refusal::TooManyCells)
        plat::MessageBoxFormat(IDS_SYMBOL_TOO_LARGE_NOT_TRANSFERRED, page + 1, row, column,
                               SymbolCells(rect.Width(), rect.Height(), cells.width, cells.height),
                               kMaxSymbolCells);
    else if (refusal != Refusal::None)
        plat::MessageBoxFormat(IDS_OBJECT_NOT_TAKEN, page + 1, row, column);
}

objwriter::Refusal objwriter::WriteDataObject(CPListWHead& list, int& child, const CQuObject& object,
                                              CellSize cells, CSpareRecords& spares)
{
    // Tested before the first record is requested, so a refused object leaves neither a lone
    // position in the list nor a moved child.
    if (const Refusal refusal = CheckDataObject(object, cells); refusal != Refusal::None)
        return refusal;
    // Cannot be null here, as the check above has refused kinds without a row.
    const ObjectRecordKind* kind = FindObjectRecordKindOf(object.GetKind());
    const plat::Rect rect = object.GetRect();
    const int width = rect.Width() / cells.width;
    const int height = rect.Height() / cells.height;
    const bool symbol = kind->sid == parid::SidAnimatedSymbol;

    // Starting at child 6, the position goes to 6 and the object record to 7, and the caller gets
    // 8 back.
    WritePosition(list, child, object, cells, kind->columnShift, spares);
    if (symbol)
        WriteSymbol(*spares.RecordAt<CBP_AnimatedSymbol>(list, child), object, width, height);
    else
        WriteDataRecord(list, child, object, spares);
    ++child;
    return Refusal::None;
}

// The host's link list is neither read nor written back: nothing here changes
// it, and rewriting it unchanged for every page only cost a synced write each.
