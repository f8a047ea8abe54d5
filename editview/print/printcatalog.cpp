// A catalogue row of a printed object list or dynamic gallery.
#include "editview/print/printcatalog.h"

#include "editview/print/printlayout.h"
#include "editview/print/printpaint.h"
#include "model/editorsettings.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "model/statecaptions.h"
#include "platform/codepage.h"
#include "platform/format.h"
#include "platform/stringconstants.h"

#include <QPainter>

namespace {

using printpaint::ResourceText;
using printpaint::TextAt;

// String resource numbers for ResourceText and ResourceNumber; a value changed here must be
// changed in the string table too.
constexpr int IDS_PRINT_SIZE = 3057;
constexpr int IDS_PRINT_STATE = 3058;
constexpr int IDS_PRINT_OPTIONS = 3059;
constexpr int IDS_PRINT_OPTION_OFF = 3060;
constexpr int IDS_PRINT_OPTION_ON = 3061;
constexpr int IDS_PRINT_START_OBJECT = 3062;
constexpr int IDS_PRINT_TEXT = 3063;
constexpr int IDS_PRINT_FORMAT = 3064;
constexpr int IDS_PRINT_TEXT_REFERENCE = 3065;
constexpr int IDS_PRINT_WIDTH = 3066;
constexpr int IDS_PRINT_WIDTH_LONG = 3067;
constexpr int IDS_PRINT_WIDTH_SHORT = 3068;
constexpr int IDS_PRINT_LENGTH = 3069;
constexpr int IDS_PRINT_PAGE = 3070;
constexpr int IDS_PRINT_STATE_HEAD = 3071;
constexpr int IDS_PRINT_TEXT_HEAD = 3072;
constexpr int IDS_PRINT_LINK = 3130;

constexpr int kRowHeight = 80;
constexpr int kNameWidth = 100;
const char* const kStateNames[] = {csState00, csState01, csState10, csState11};

QString OptionText(const CQuObject& object)
{
    QString text = ResourceText(object.GetOption() != 0 ? IDS_PRINT_OPTION_ON : IDS_PRINT_OPTION_OFF);
    if (object.GetStartFlag() != 0)
        text += ResourceText(IDS_PRINT_START_OBJECT);
    return text;
}

void LabelValue(QPainter& painter, int xLabel, int xValue, int y, int label, const QString& value)
{
    TextAt(painter, xLabel, y, ResourceText(label));
    TextAt(painter, xValue, y, value);
}

// Looks the kind up in two parallel lists. The loop stops at the shorter one, so a kind with no
// name entry gives an empty string instead of a read past the end.
QString KindName(const CQuObject& object, const CEditorSettings& settings)
{
    const auto& kinds = settings.m_arrObjectKinds;
    for (std::size_t i = 0; i < kinds.size() && i < settings.m_arrObjectKindNames.size(); ++i)
        if (kinds[i] == object.GetKind())
            return plat::Shown(csOpenBracket) + plat::Shown(settings.m_arrObjectKindNames[i]) +
                   plat::Shown(csCloseBracket);
    return {};
}

// Prints four text lines at the left and the four state pictures in boxes at the right, then moves
// y past the row. The lines are a third of the spare height apart: with a font 20 high, e is 60
// and they start at y + 20, 40, 60 and 80, so the last one stands below the boxes.
void PrintFourStateRow(QPainter& painter, const CQuObject& object, int& y, const QString& name, int page,
                       plat::Size cell)
{
    const int h = printlayout::kSmallFontHeight;
    const int e = kRowHeight - h;
    const int r1 = y + e / 3;
    const int r2 = y + 2 * e / 3;
    const int r3 = y + e;
    const int r4 = y + 4 * e / 3;
    TextAt(painter, 70, r1, name);
    TextAt(painter, 70, r2, printpaint::ResourceNumber(IDS_PRINT_PAGE, page));

    const plat::Rect rect = object.GetRect();
    LabelValue(painter, 180, 280, r1, IDS_PRINT_SIZE,
               printpaint::CellSizeText(rect.Width(), rect.Height(), cell));
    LabelValue(painter, 180, 280, r2, IDS_PRINT_STATE,
               plat::Shown(plat::Format(csFmtString, GetStateCaption(0, object.GetState()))));
    LabelValue(painter, 180, 280, r3, IDS_PRINT_OPTIONS, OptionText(object));
    LabelValue(painter, 180, 280, r4, IDS_PRINT_LINK, plat::Shown(object.GetLinkText()));

    const QPen pen = painter.pen();
    for (int i = 0; i < CQuObject::kStateCount; ++i) {
        // Boxes 80 wide at a pitch of 95, so at 560, 655, 750 and 845. CPrintJob::PrintHeader sets
        // its state captions by the same figures; change both together.
        const int left = 560 + 95 * i;
        // The object's current state gets the thicker frame. The caller's pen is put back at once,
        // so the next frame and the text of later rows are not drawn thick.
        painter.setPen(i == object.GetState() ? printpaint::SolidPen(3) : pen);
        painter.drawRect(QRect(left, y, 80, kRowHeight));
        painter.setPen(pen);
        if (const plat::MonoBitmap* picture = object.GetStateBitmap(static_cast<unsigned>(i)))
            printpaint::DrawPicture(painter, *picture,
                                    printpaint::PictureInBox(left, y, rect.Width(), rect.Height()));
    }
    y = r4 + h + 40;
}

// Adds what the kind needs at the right of the row; y comes by value, so the caller alone moves to
// the next row. A kind without a case prints nothing here.
void PrintKindExtras(QPainter& painter, const CQuObject& object, int y)
{
    const int h = printlayout::kSmallFontHeight;
    switch (object.GetKind()) {
    case OBJ_KIND_WERT:
        LabelValue(painter, 540, 690, y, IDS_PRINT_FORMAT,
                   plat::Shown(plat::Format(csFmtInt, static_cast<int>(object.GetParam1()))));
        break;
    case OBJ_KIND_ZEIT:
        LabelValue(painter, 540, 690, y, IDS_PRINT_TEXT_REFERENCE,
                   plat::Shown(plat::Format(csFmtIntPair, static_cast<int>(object.GetParam1()),
                                            static_cast<int>(object.GetParam2()))));
        break;
    case OBJ_KIND_BMWERT:
        LabelValue(painter, 540, 690, y, IDS_PRINT_WIDTH,
                   ResourceText(object.GetParam1() != 0 ? IDS_PRINT_WIDTH_SHORT : IDS_PRINT_WIDTH_LONG));
        break;
    case OBJ_KIND_ANWTEXT: {
        TextAt(painter, 650, y, ResourceText(IDS_PRINT_STATE_HEAD));
        TextAt(painter, 700, y, ResourceText(IDS_PRINT_TEXT_HEAD));
        const std::string texts[] = {object.GetStateText0(), object.GetStateText1(), object.GetStateText2(),
                                     object.GetStateText3()};
        for (int i = 0; i < CQuObject::kStateCount; ++i) {
            // Five lines share the row: the heading at y and the states a quarter of the spare
            // height apart. With a font 20 high they start at y + 15, 30, 45 and 60, and the last
            // ends at y + 80.
            const int line = y + (i + 1) * (kRowHeight - h) / 4;
            TextAt(painter, 650, line, plat::Shown(kStateNames[i]));
            TextAt(painter, 700, line, plat::Shown(plat::Format(csFmtString, texts[i])));
        }
        break;
    }
    default:
        break;
    }
}

void PrintDataObjectRow(QPainter& painter, const CQuObject& object, int& y, const QString& name, int page,
                        const CEditorSettings& settings)
{
    const int h = printlayout::kSmallFontHeight;
    const QString kind = KindName(object, settings);
    // A gallery template has no page number, so name and kind stand as two lines closer to the
    // middle; otherwise the page goes between them. With a font 20 high that is y + 20 and y + 40,
    // against y, y + 30 and y + 60.
    if (page < 1) {
        TextAt(painter, 70, y + 20, name);
        TextAt(painter, 70, y - h + 60, kind);
    } else {
        TextAt(painter, 70, y, name);
        TextAt(painter, 70, y + (kRowHeight - h) / 2, printpaint::ResourceNumber(IDS_PRINT_PAGE, page));
        TextAt(painter, 70, y - h + 80, kind);
    }
    const int q1 = y + (kRowHeight - h) / 3;
    const int q2 = y + 2 * (kRowHeight - h) / 3;
    const int q3 = y + kRowHeight - h;
    LabelValue(painter, 190, 340, y, IDS_PRINT_TEXT,
               plat::Shown(plat::Format(csFmtString, object.GetText())));
    LabelValue(painter, 190, 340, q1, IDS_PRINT_LENGTH,
               plat::Shown(plat::Format(csFmtInt, int{object.GetLength()})));
    LabelValue(painter, 190, 340, q2, IDS_PRINT_OPTIONS, OptionText(object));
    LabelValue(painter, 190, 340, q3, IDS_PRINT_LINK, plat::Shown(object.GetLinkText()));
    // Must come before y moves, as the extras stand beside this row's lines. The step of 120 is
    // the row's 80 and a gap of 40.
    PrintKindExtras(painter, object, y);
    y += 120;
}

} // namespace

void PrintCatalogEntry(QPainter& painter, const CQuObject& object, int& y, const QString& name, int page,
                       const CEditorSettings& settings, plat::Size cell)
{
    // The line falls in the middle of the 40 left by the row above. At y 0 the row is the first of
    // the sheet's body and needs none.
    if (y != 0)
        painter.drawLine(printlayout::kLeft, y - 20, printlayout::kRight, y - 20);
    // Shortened by the painter's current font, so the small font must be set before this call.
    const QString shortName = printpaint::ShortName(painter.font(), name, kNameWidth);
    if (object.GetKind() == OBJ_KIND_SYMBOL || object.GetKind() == OBJ_KIND_SYMBOL2)
        PrintFourStateRow(painter, object, y, shortName, page, cell);
    else
        PrintDataObjectRow(painter, object, y, shortName, page, settings);
}
