// The data objects of a page, each a placeholder field linked to one of the
// device's data objects, read from their object records.
#include "devicelink/deviceparts.h"
#include "devicelink/pageobjectreader.h"
#include "hostapi/linklist.h"
#include "hostapi/parnode.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/mbcsstring.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds a data object from its record in a fixed order. The width comes first, for BM values with
// the help of the host's link list, then the free rectangle is sought, and only then is the object
// created. Link and option are set before the fields of its kind, and the text is rendered last
// because those fields may replace it. A missing rectangle or picture gives null, and a half-made
// object is released on the way out.
constexpr std::uint32_t kInfoTypeStars = 7;

// Data object fields that follow the inverted option and the link.
constexpr int kWertFormatField = 2;
constexpr int kWertFlagField = 3;
constexpr int kZeitTextField = 2;
// The width flag sits in field 1, where the other records with an inverted option keep their link;
// the BM link is in field 2.
constexpr int kBmWidthFlagField = 1;

// The information kind of the data object that the host's link list names
// for the display's n-th object; nothing when there is none.
std::optional<unsigned> LinkedInfoArt(const objreader::PairContext& context)
{
    const CDeviceService& frame = context.service;
    // The host's list goes by position, not by the link in the record, so objectCounter must match
    // the number of data and symbol objects read before this one. Handle 0 means no link.
    const std::uint32_t handle = context.links.GetHOBJ(context.objectCounter);
    if (handle == 0)
        return std::nullopt;
    const CDOEntry* entry = frame.m_dos.FindByHandle(handle);
    if (entry == nullptr)
        return std::nullopt;
    return entry->dwInfoArt;
}

// Cells of a BM value: 2, 4 or 8 by the information kind, four times that
// without the width flag, never wider than the display.
int BmWertCells(const objreader::PairContext& context, std::optional<unsigned> infoArt, int widthFlag)
{
    // Without a known information kind the value starts at 2 cells. Kind 11 without the flag gives
    // 8 * 4 = 32 cells, which a display 160 pixels wide with 8-pixel cells cuts to 20.
    int cells = 2;
    if (infoArt == 10u)
        cells = 4;
    else if (infoArt == 11u)
        cells = 8;
    if (widthFlag == 0)
        cells *= 4;
    const CDeviceService& frame = context.service;
    // A cell width of 0 gives 0 cells instead of a division by zero.
    return std::min(cells, frame.m_env.m_geometry.charWidth > 0
                               ? frame.m_env.m_geometry.width / frame.m_env.m_geometry.charWidth
                               : 0);
}

bool HasInfoTypeStars(const CDOCache& cache, std::uint32_t link)
{
    // Searches by the link stored in the record, unlike LinkedInfoArt, which goes through the
    // host's handle. A negative index means the link is not in the cache.
    const int i = cache.FindDOIndex(link);
    return i >= 0 && cache.GetEntries()[static_cast<std::size_t>(i)].dwInfoType == kInfoTypeStars;
}

void ReadKindFields(const objreader::PairContext& context, CQuObject& object, const CPStruc& record,
                    std::optional<unsigned> infoArt, int bmCells)
{
    // The object's link must already be set, as the TSWERT case looks it up. Kinds without a case
    // keep the text they were created with.
    switch (object.GetKind()) {
    case OBJ_KIND_TSWERT:
        if (HasInfoTypeStars(context.service.m_dos, object.GetLink())) {
            object.SetText(csStarPlaceholder);
            object.SetLength(static_cast<std::uint16_t>(std::strlen(csStarPlaceholder)));
        }
        break;
    case OBJ_KIND_WERT:
        object.SetParam1(static_cast<std::uint32_t>(record.GetIntField(kWertFormatField)));
        object.SetParam2(record.GetBoolField(kWertFlagField) ? 1 : 0);
        break;
    case OBJ_KIND_ZEIT: {
        const tTextRef ref = record.GetTextRefField(kZeitTextField);
        // The 16-bit dir is widened with its sign: 5 stays 5, while 0xFFFF becomes 0xFFFFFFFF. The
        // writer masks the value back to 16 bits.
        object.SetParam1(
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(ref.dir))));
        object.SetParam2(ref.num);
        break;
    }
    case OBJ_KIND_BMWERT:
        // The placeholder is cut to the cells of the field, so its text does not run past the
        // rectangle claimed for it.
        object.SetText(CMbcsString(plat::LoadResString(IDS_BM_PLACEHOLDER)).Left(bmCells));
        object.SetLength(static_cast<std::uint16_t>(bmCells));
        object.SetParam1(record.GetIntField(kBmWidthFlagField) != 0 ? 1 : 0);
        object.SetParam2(infoArt.value_or(0));
        break;
    default:
        break;
    }
}

} // namespace

std::unique_ptr<CQuObject> objreader::ReadDataObject(const PairContext& context, const ObjectRecordKind& kind,
                                                     const CPStruc& record, int column, int row)
{
    std::optional<unsigned> infoArt;
    int width = kind.widthCells;
    if (kind.kind == OBJ_KIND_BMWERT) {
        infoArt = LinkedInfoArt(context);
        width = BmWertCells(context, infoArt, record.GetIntField(kBmWidthFlagField));
    }
    // The shift leads from the stored column to the object's left cell. A Wert at column 4 starts
    // at cell 0; at column 3 it would start at -1 and is refused.
    const std::optional<plat::Rect> rect = FreeCellRect(
        context, static_cast<long long>(column) - kind.columnShift, row, width, kind.heightCells);
    if (!rect)
        return nullptr;

    auto object = std::make_unique<CQuObject>(kind.kind, *rect, context.service.m_pages.GetContext());
    object->SetLink(static_cast<std::uint32_t>(record.GetIntField(kind.linkField)));
    // The record stores the opposite of the option: a true field 0 gives option 0, a false one
    // gives 1.
    if (kind.invertedOption)
        object->SetOption(record.GetBoolField(0) ? 0 : 1);
    ReadKindFields(context, *object, record, infoArt, width);

    std::unique_ptr<plat::MonoBitmap> picture = context.service.RenderText(object->GetText());
    if (picture == nullptr)
        return nullptr;
    object->SetCurrentBitmap(std::move(picture));
    return object;
}
