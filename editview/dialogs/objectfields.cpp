/*
 * Moves values between a CQuObject and plain field structs, and holds the rules for ranges, blanks
 * and formats on the way. For a data object the path is LoadDataFields, CheckDataFields,
 * StoreDataFields and then ApplyStartFlag; StoreDataFields does not check the numbers again. For
 * state texts it is LoadStateTexts, FitStateTexts and StoreStateTexts, which takes the texts as
 * already padded to one width. Both paths cut and pad through FitToCells. Nothing is kept between
 * calls: the object and the structs carry all state.
 */
#include "editview/dialogs/objectfields.h"

#include "editview/canvas/layoutplacement.h"
#include "model/displaypage.h"
#include "model/docache.h"
#include "model/quobject.h"
#include "model/statecaptions.h"
#include "model/textrenderer.h"
#include "res/resourceids.h"

#include <algorithm>

namespace {

// Both limits are inclusive, and CheckDataFields puts the same constants into its error, so the
// range tested and the range named stay equal.
constexpr long kNumber1High = 32767;
constexpr long kNumber2High = 65535;

// Value format bits of a data object's display types, in the order offered.
struct FormatBit
{
    // The mask tested against the display types. It is not the number an object stores: bit 4 goes
    // with format 1, bit 1 with format 2.
    std::uint32_t bit;
    int stringId;
    int format;
};
constexpr std::array<FormatBit, 3> kFormatBits = {{
    {4, IDS_FORMAT_SCALED, 1},
    {1, IDS_FORMAT_MEASURED, 2},
    {2, IDS_FORMAT_PERCENT, 3},
}};
constexpr int kDefaultFormat = 2;

// An index outside 0 to 2, a negative one included, gives the fourth text, so a caller with an
// unchecked index has to bound it first.
std::string GetStateText(const CQuObject& object, int i)
{
    switch (i) {
    case 0:
        return object.GetStateText0();
    case 1:
        return object.GetStateText1();
    case 2:
        return object.GetStateText2();
    default:
        return object.GetStateText3();
    }
}

void SetStateText(CQuObject& object, int i, std::string text)
{
    switch (i) {
    case 0:
        object.SetStateText0(std::move(text));
        break;
    case 1:
        object.SetStateText1(std::move(text));
        break;
    case 2:
        object.SetStateText2(std::move(text));
        break;
    default:
        object.SetStateText3(std::move(text));
        break;
    }
}

// State 3 alone is asked about; LoadStateTexts then closes state 0 along with it.
bool IsTwoValued(unsigned infoKind)
{
    return !IsStateAllowed(static_cast<int>(infoKind), 3);
}

} // namespace

std::string FitToCells(const std::string& text, int width)
{
    // A negative width becomes 0 before the cast, which would otherwise turn it into a huge count.
    const std::size_t cells = static_cast<std::size_t>(std::max(0, width));
    std::size_t kept = 0;
    for (const DeviceChar& c : SplitDeviceText(text)) {
        const std::size_t end = static_cast<std::size_t>(c.offset) + static_cast<std::size_t>(c.cells);
        // Stops at the character that would cross the edge. With width 4, three one-cell
        // characters and a two-cell one end at 5, so 3 cells are kept and one blank is added. kept
        // therefore never exceeds cells, and the subtraction below cannot wrap.
        if (end > cells)
            break;
        kept = end;
    }
    std::string fitted = text.substr(0, kept);
    fitted.append(cells - kept, ' ');
    return fitted;
}

DataDialogSetup SetupDataDialog(int kind, bool fromView, int operatingLevel)
{
    DataDialogSetup setup;
    setup.textEditable = kind == OBJ_KIND_WERT || kind == OBJ_KIND_ZEIT || kind == OBJ_KIND_BMWERT;
    // StoreDataFields skips the option for the same kind, but not for operating level 1. There the
    // loaded value has to come back in the fields for the option to stay as it was.
    setup.optionShown = kind != OBJ_KIND_VERRIEGELUNG && operatingLevel != 1;
    setup.startEnabled = fromView;
    return setup;
}

DataObjectFields LoadDataFields(const CQuObject& object)
{
    DataObjectFields fields;
    fields.text = object.GetText();
    fields.option = object.GetOption() != 0;
    fields.start = object.GetStartFlag() != 0;
    // Parameters 1 and 2 are read differently for each kind, so only the matching fields are
    // filled and the rest keep their defaults. StoreDataFields has the same cases and must change
    // along with these.
    switch (object.GetKind()) {
    case OBJ_KIND_WERT:
        fields.format = static_cast<int>(object.GetParam1());
        fields.flag = object.GetParam2() != 0;
        break;
    case OBJ_KIND_ZEIT:
        fields.number1 = static_cast<long>(object.GetParam1());
        fields.number2 = static_cast<long>(object.GetParam2());
        break;
    case OBJ_KIND_BMWERT:
        fields.widthChoice = object.GetParam1() == 1 ? 1 : 0;
        break;
    default:
        break;
    }
    return fields;
}

std::optional<FieldRangeError> CheckDataFields(int kind, const DataObjectFields& fields)
{
    if (kind != OBJ_KIND_ZEIT)
        return std::nullopt;
    // The first number out of range ends the check, so with both wrong only the first is reported.
    if (fields.number1 < 0 || fields.number1 > kNumber1High)
        return FieldRangeError{IDC_ZEIT_NUMBER1, 0, kNumber1High};
    if (fields.number2 < 0 || fields.number2 > kNumber2High)
        return FieldRangeError{IDC_ZEIT_NUMBER2, 0, kNumber2High};
    return std::nullopt;
}

std::vector<FormatItem> FormatItems(std::uint32_t displayTypes)
{
    std::vector<FormatItem> items;
    // The table's order decides, not that of the bits: display types 5 give format 1, then format
    // 2.
    for (const FormatBit& f : kFormatBits) {
        if ((displayTypes & f.bit) != 0)
            items.push_back({f.stringId, f.format});
    }
    return items;
}

int FormatHint(int format)
{
    return format == kDefaultFormat ? IDS_FORMAT_MEASURED_HINT : 0;
}

bool StoreDataFields(CQuObject& object, const DataObjectFields& fields)
{
    const int kind = object.GetKind();
    // The result at the end rests on this cut: "ABCDE" in a length of 3 is stored as "ABC" and
    // differs from the entry, while "AB" is stored with a blank behind it and still begins with
    // the entry.
    const std::string stored = FitToCells(fields.text, object.GetLength());
    // The blanks that fill a field show nothing: a text that its field shows
    // as before stays as it was, so that an OK that changes nothing is no edit.
    if (stored != FitToCells(object.GetText(), object.GetLength()))
        object.SetText(stored);
    if (kind != OBJ_KIND_VERRIEGELUNG)
        object.SetOption(fields.option ? 1 : 0);
    switch (kind) {
    case OBJ_KIND_WERT:
        // Without a format chosen (none offered) the object keeps its own.
        if (fields.format != 0)
            object.SetParam1(static_cast<std::uint32_t>(fields.format));
        object.SetParam2(fields.flag ? 1 : 0);
        break;
    case OBJ_KIND_ZEIT:
        // The casts rely on CheckDataFields having passed: a negative number would wrap to a large
        // unsigned one.
        object.SetParam1(static_cast<std::uint32_t>(fields.number1));
        object.SetParam2(static_cast<std::uint32_t>(fields.number2));
        break;
    case OBJ_KIND_BMWERT:
        object.SetParam1(fields.widthChoice == 1 ? 1 : 0);
        break;
    default:
        break;
    }
    // The padding is no cut: only what was entered and did not get in is.
    return stored.compare(0, fields.text.size(), fields.text) != 0;
}

void ApplyStartFlag(CQuObject& object, bool start, CDisplayPage* page)
{
    const std::uint16_t flag = start ? 1 : 0;
    if (page != nullptr) {
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            // The match is by address, as the page's setter wants an index. An object that is not
            // on the page itself, such as a copy, gets its flag directly below.
            if (page->GetObjectAt(i) == &object) {
                page->SetStartFlag(i, flag, true);
                return;
            }
        }
    }
    object.SetStartFlag(flag);
}

unsigned LinkedInfoKind(const CQuObject& object, const std::vector<CDOEntry>& entries, bool displayLoaded)
{
    if (!displayLoaded || object.GetLink() == 0)
        return 0;
    for (const CDOEntry& entry : entries) {
        if (entry.dwObjAdr == object.GetLink())
            return entry.dwInfoArt;
    }
    return 0;
}

std::array<StateButton, 4> StateButtons(unsigned infoKind)
{
    std::array<StateButton, 4> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons[static_cast<std::size_t>(i)] = {GetStateCaption(static_cast<int>(infoKind), i),
                                                IsStateAllowed(static_cast<int>(infoKind), i)};
    }
    return buttons;
}

plat::Size FitPictureSize(plat::Size picture, plat::Size box)
{
    const int w = picture.cx;
    const int h = picture.cy;
    const bool wide = w > box.cx;
    const bool tall = h > box.cy;
    // An empty picture goes back as it is, which also keeps zero out of the divisions below.
    if ((!wide && !tall) || w <= 0 || h <= 0)
        return picture;
    // A picture of 100 by 60 in a box of 40 by 30 overflows by 60 and 30, so the width is fitted
    // and the result is 40 by 24. On a tie the height is fitted.
    if (wide && (!tall || w - box.cx > h - box.cy))
        return {box.cx, box.cx * h / w};
    return {box.cy * w / h, box.cy};
}

int StateFieldRoom(const CDisplayPage& page, const CQuObject& object, int displayWidth, plat::Size cell)
{
    const plat::Rect at = object.GetRect();
    return TextRoom(page, {at.left, at.top}, cell, displayWidth, 1, &object);
}

StateTextFields LoadStateTexts(const CQuObject& object, int fieldWidth, unsigned infoKind)
{
    StateTextFields fields;
    fields.fieldWidth = std::max(0, fieldWidth);
    for (int i = 0; i < 4; ++i) {
        std::string text = GetStateText(object, i);
        // The leading cells, a double-byte character kept whole.
        const std::string fitted = FitToCells(text, fields.fieldWidth);
        // A text shorter than the field is shown without padding; only one that fills or overflows
        // it comes from the cut.
        fields.texts[static_cast<std::size_t>(i)] = text.size() < fitted.size() ? text : fitted;
    }
    fields.choice = object.GetState();
    if (IsTwoValued(infoKind)) {
        // The choice must not rest on a state that is closed just below.
        if (fields.choice == 0 || fields.choice == 3)
            fields.choice = 1;
        for (const std::size_t i : {std::size_t{0}, std::size_t{3}}) {
            // If these blanks come back unchanged, FitStateTexts trims them to one, so closed
            // states do not widen the result.
            fields.texts[i] = std::string(static_cast<std::size_t>(fields.fieldWidth), ' ');
            fields.enabled[i] = false;
        }
    }
    return fields;
}

StateTextResult FitStateTexts(const std::array<std::string, 4>& entered)
{
    StateTextResult result;
    for (std::size_t i = 0; i < 4; ++i) {
        std::string text = entered[i];
        // For a text of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole
        // text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty())
            text.push_back(' ');
        result.width = std::max(result.width, static_cast<int>(text.size()));
        result.texts[i] = std::move(text);
    }
    // Padding needs a second pass, since the width is known only after all four are trimmed: "ON"
    // beside "OPEN" gets two blanks.
    for (std::string& text : result.texts)
        text = FitToCells(text, result.width);
    return result;
}

void StoreStateTexts(CQuObject& object, const StateTextResult& result, int choice)
{
    for (int i = 0; i < 4; ++i) {
        const std::string& text = result.texts[static_cast<std::size_t>(i)];
        // The padding counts in this comparison, so a new width alone also redraws a picture.
        if (text == GetStateText(object, i))
            continue;
        SetStateText(object, i, text);
        object.SetStateBitmap(static_cast<unsigned>(i), object.m_context.RenderText(text));
    }
    object.SetLength(static_cast<std::uint16_t>(result.width));
    object.SetState(static_cast<unsigned>(choice));
    // Read after the loop, so that it is the new text. A choice outside 0 to 3 takes the text of
    // state 1 instead of the fourth, which GetStateText would give.
    object.SetText(GetStateText(object, choice >= 0 && choice <= 3 ? choice : 1));
}
