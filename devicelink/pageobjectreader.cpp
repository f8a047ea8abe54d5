// Reading one page's objects from the display list during a display load.
#include "devicelink/pageobjectreader.h"

#include "devicelink/deviceparts.h"
#include "hostapi/linklist.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/objectkind.h"
#include "model/quobject.h"

#include <array>

namespace {

// Maps structure ids to object kinds and back, and turns cell positions into pixel rectangles.
// Both lookups scan the same table and return a pointer to its row, or null when nothing matches.
// The page's readers pass their cell sizes to FreeCellRect before they create an object, so a
// record that does not fit yields no object.
constexpr int kDataObjectHeight = 2;

// The table is a local static, so the row pointers that the lookups hand out stay valid after they
// return. The column shift works in both directions: a Wert stored at column 10 with shift 4 has
// its left cell at column 6, and the writer adds the 4 again.
const std::array<ObjectRecordKind, 9>& RecordKinds()
{
    static const std::array<ObjectRecordKind, 9> kinds{{
        {parid::SidStaticText, OBJ_KIND_TEXT, 0, 2, 0, -1, false},
        {parid::SidAnimatedSymbol, OBJ_KIND_SYMBOL, 0, 0, 0, 1, false},
        {parid::SidDOMdText, OBJ_KIND_MDTEXT, 4, kDataObjectHeight, 0, 1, true},
        {parid::SidDOTsWert, OBJ_KIND_TSWERT, 5, kDataObjectHeight, 0, 1, true},
        {parid::SidDOWert, OBJ_KIND_WERT, 5, kDataObjectHeight, 4, 1, true},
        {parid::SidDOZeit, OBJ_KIND_ZEIT, 8, kDataObjectHeight, 0, 1, true},
        {parid::SidDOBmWert, OBJ_KIND_BMWERT, 0, kDataObjectHeight, 0, 2, true},
        {parid::SidDOStatus, OBJ_KIND_STATUS, 9, kDataObjectHeight, 0, 1, true},
        {parid::SidDOVerriegelung, OBJ_KIND_VERRIEGELUNG, 7, kDataObjectHeight, 0, 0, false},
    }};
    return kinds;
}

} // namespace

const ObjectRecordKind* FindObjectRecordKind(int sid)
{
    for (const ObjectRecordKind& kind : RecordKinds()) {
        if (kind.sid == sid)
            return &kind;
    }
    return nullptr;
}

const ObjectRecordKind* FindObjectRecordKindOf(unsigned kind)
{
    // Three kinds share the symbol row, but the row names only OBJ_KIND_SYMBOL, so the difference
    // is lost once an object has been written and read back.
    if (kind == OBJ_KIND_SYMBOL2 || kind == OBJ_KIND_ANWTEXT)
        kind = OBJ_KIND_SYMBOL;
    for (const ObjectRecordKind& row : RecordKinds()) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

std::optional<plat::Rect> objreader::FreeCellRect(const PairContext& context, long long column, long long row,
                                                  long long widthCells, long long heightCells)
{
    const CDeviceService& frame = context.service;
    // Computed in 64 bits so that a large column or row from a record does not wrap round and pass
    // the bounds test. With 8 x 8 cells, column 3, row 2 and 5 x 2 cells give left 24, top 16,
    // right 64 and bottom 32.
    const long long left = column * frame.m_env.m_geometry.charWidth;
    const long long top = row * frame.m_env.m_geometry.charHeight;
    const long long right = left + widthCells * frame.m_env.m_geometry.charWidth;
    const long long bottom = top + heightCells * frame.m_env.m_geometry.charHeight;
    // Right and bottom may equal the display size, since they lie one past the last pixel. A
    // column made negative by the shift ends here too.
    if (left < 0 || top < 0 || right > frame.m_env.m_geometry.width || bottom > frame.m_env.m_geometry.height)
        return std::nullopt;
    const plat::Rect rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                          static_cast<int>(bottom)};
    if (!frame.IsRectFreeOnPage(rect, context.page, nullptr))
        return std::nullopt;
    return rect;
}
