#pragma once
// How the device stores a page's objects: a position record (the object's
// top-left cell) followed by an object record whose structure id tells the
// object's kind. The table maps between records and display objects in both
// directions; the readers turn one record into a display object.
#include "model/symbolcells.h"
#include "platform/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>

class CEVDeLinkList;
class CDeviceService;
class CPSet;
class CPStruc;
class CQuObject;

struct ObjectRecordKind
{
    int sid;
    std::uint16_t kind;  // the kind read back
    int widthCells;      // 0: the record or its text tells
    int heightCells;     // 0: the record tells
    int columnShift;     // the position's column less the object's left cell
    int linkField;       // the record's field with the link; -1 for none
    bool invertedOption; // field 0 is 1 when the object's option word is 0
};

// The row of a structure id; null for one the device display does not know.
const ObjectRecordKind* FindObjectRecordKind(int sid);
// The row an object kind is written as (kinds 3 and 11 as symbols); null for
// the kinds that go into the background (1) or have no record.
const ObjectRecordKind* FindObjectRecordKindOf(unsigned kind);

namespace objreader {

// What one reader needs besides the record.
struct PairContext
{
    const CDeviceService& service;
    const CPSet& set;
    const CEVDeLinkList& links;
    int page;          // the edit view's page the objects join
    int objectCounter; // the display's data and symbol objects read so far
};

// The pixel rectangle of width x height cells from (column, row); nothing
// when it would leave the display or is not free on the page.
std::optional<plat::Rect> FreeCellRect(const PairContext& context, long long column, long long row,
                                       long long widthCells, long long heightCells);

// A data object (kinds 4 to 10) or a symbol at (column, row) of the
// position record; null when the pair fails.
std::unique_ptr<CQuObject> ReadDataObject(const PairContext& context, const ObjectRecordKind& kind,
                                          const CPStruc& record, int column, int row);
std::unique_ptr<CQuObject> ReadSymbol(const PairContext& context, const CPStruc& record, int column, int row);
// A static text; null when it has no room on the page (not a failure).
std::unique_ptr<CQuObject> ReadStaticText(const PairContext& context, const CPStruc& record, int column,
                                          int row);

} // namespace objreader
