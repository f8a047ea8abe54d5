// Printed sheets: which sheets a job prints, where pictures go, how names
// are cut, and sheets painted at 120 dots per inch (one unit a pixel) and
// checked where header, cells, columns and frames must lie.
#include "editview/print/printjob.h"
#include "editview/print/printlayout.h"
#include "editview/print/printoptionsdlg.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/support/editfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using namespace printlayout;

// An A4 sheet at 120 dots per inch.
const QSize kA4(992, 1403);
// Where the body starts on a sheet without and with the state captions.
constexpr int kBodyTop = kLargeFontHeight + 60;
// The rule below the header lies 30 units under the header text. The captions start 10 below it,
// and the body 30 below them; without captions the body simply starts 30 below the rule.
constexpr int kCaptionBodyTop = kLargeFontHeight + 30 + 10 + kSmallFontHeight + 30;

bool Ink(const QImage& sheet, int x, int y)
{
    // A point outside the sheet counts as blank, so probes close to an edge need no check of their
    // own. The bounds are tested first because pixel may not be read outside the image.
    return x >= 0 && y >= 0 && x < sheet.width() && y < sheet.height() && qGray(sheet.pixel(x, y)) < 128;
}

// Ink on the pixel or a neighbour across a line's width.
bool InkNear(const QImage& sheet, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Ink(sheet, x + dx, y + dy))
                return true;
    return false;
}

bool InkIn(const QImage& sheet, const QRect& area)
{
    // QRect::bottom and right are the last row and column inside the area, hence the comparisons
    // with <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Ink(sheet, x, y))
                return true;
    return false;
}

// Every sheet of the job, painted in order onto white A4 images.
std::vector<QImage> PrintSheets(CPrintJob& job, QSize size = kA4)
{
    std::vector<QImage> sheets;
    for (int s = 1;; ++s) {
        // Declared before the painter so that the painter is destroyed first when the loop breaks;
        // an image must outlive the painter working on it.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The job itself decides when it is done: sheets are asked for from 1 upwards until one is
        // refused, and that blank image is thrown away. Passing kUnitsPerInch as the resolution
        // makes a unit one pixel.
        if (!job.PrintSheet(painter, s, kUnitsPerInch, size))
            break;
        painter.end();
        sheets.push_back(image);
    }
    return sheets;
}

// Solid black, so a probe anywhere inside the printed picture must find ink.
plat::MonoBitmap BlackPicture(int width, int height)
{
    QImage black(width, height, QImage::Format_RGB32);
    black.fill(Qt::black);
    return plat::MonoBitmap::FromImage(black);
}

TEST(PrintLayout, SheetsPrintedWhileItemsAreLeftOver)
{
    struct Case
    {
        int mode;
        int sheet;
        std::vector<int> starts;
        int items;
        int pages;
        bool printed;
    };
    // The starts list holds the first item of each sheet laid out so far. Sheet 2 begins at item
    // 30, so 31 items leave one for it and 30 leave none; sheet 3 has no start yet and is refused.
    // Display pages go by their count instead, one sheet a page. Mode 7 is unknown and prints
    // nothing, not even its first sheet.
    const Case cases[] = {
        {PRINT_MODE_GALLERY, 1, {0}, 0, 0, true}, // the first sheet always, empty or not
        {PRINT_MODE_GALLERY, 2, {0, 30}, 31, 0, true},  {PRINT_MODE_GALLERY, 2, {0, 30}, 30, 0, false},
        {PRINT_MODE_GALLERY, 3, {0, 30}, 31, 0, false}, // sheet 2 not yet printed
        {PRINT_MODE_OBJECTS, 1, {0}, 0, 5, true},       {PRINT_MODE_OBJECTS, 2, {0, 8}, 9, 5, true},
        {PRINT_MODE_PAGES, 1, {0}, 0, 0, true},         {PRINT_MODE_PAGES, 3, {0}, 0, 3, true},
        {PRINT_MODE_PAGES, 4, {0}, 0, 3, false},        {7, 1, {0}, 3, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContinuePrinting(c.mode, c.sheet, c.starts, c.items, c.pages), c.printed)
            << "mode " << c.mode << " sheet " << c.sheet << " items " << c.items;
}

TEST(PrintLayout, PicturesFitTheirBoxAndTheBody)
{
    struct BoxCase
    {
        int w2, h2;
        plat::Size fitted;
    };
    // The box takes 72 x 72. Smaller pictures are not enlarged, larger ones keep their proportions
    // with fractions dropped: 200 x 80 gives 72 x 28, from 28.8. A side of 0 gives an empty size.
    const BoxCase boxes[] = {
        {32, 16, {32, 16}},  {72, 72, {72, 72}},  {144, 36, {72, 18}},  {36, 144, {18, 72}},
        {200, 80, {72, 28}}, {80, 200, {28, 72}}, {100, 100, {72, 72}}, {0, 10, {0, 0}},
    };
    for (const BoxCase& c : boxes)
        EXPECT_EQ(FitIntoBox(c.w2, c.h2), c.fitted) << c.w2 << " x " << c.h2;

    struct PageCase
    {
        int width, height;
        bool fit;
        plat::Rect rect;
    };
    // The body is 850 wide from x 70 and 1164 high. Unfitted, 128 x 64 doubles to 256 x 128 and is
    // centred at 70 + (850 - 256) / 2 = 367 and (1164 - 128) / 2 = 518. In the fourth row the
    // doubled height of 1552 exceeds 1164, so the picture is scaled to 360 x 1164 even though
    // fitting is off.
    const PageCase pages[] = {
        {128, 64, false, {367, 518, 367 + 256, 518 + 128}},
        {128, 64, true, {70, 369, 920, 369 + 425}},
        {64, 128, true, {70 + (850 - 582) / 2, 0, 70 + (850 - 582) / 2 + 582, 1164}},
        // Larger than the body at twice its size: fitted, never over header or footer.
        {240, 776, false, {315, 0, 675, 1164}},
        {0, 64, true, {}},
    };
    for (const PageCase& c : pages)
        EXPECT_EQ(DisplayPictureRect(c.width, c.height, c.fit), c.rect)
            << c.width << " x " << c.height << " " << c.fit;

    // The height decides here, since 1164 / 900 is less than 850 / 500, and then a further factor
    // of 0.8 applies. Where the width decides, as in the next line, there is no such factor.
    EXPECT_DOUBLE_EQ(DevicePictureScale(500, 900, true), 1164.0 / 900 * 0.8);
    EXPECT_DOUBLE_EQ(DevicePictureScale(500, 300, true), 850.0 / 500);
    EXPECT_DOUBLE_EQ(DevicePictureScale(500, 300, false), 1.0);
    EXPECT_DOUBLE_EQ(DevicePictureScale(1000, 300, false), 850.0 / 1000) << "too wide for the body";
    // At 0.85 the picture is exactly as wide as the body, so any rounding outwards would push it
    // past a margin.
    const plat::Rect device = DevicePictureRect(1000, 300, DevicePictureScale(1000, 300, false));
    EXPECT_GE(device.left, kLeft);
    EXPECT_LE(device.right, kRight);
}

TEST(PrintLayout, SmallPrintableAreaShrinksTheWholeSheet)
{
    EXPECT_DOUBLE_EQ(SheetScale(992, 1403), 1.0);
    EXPECT_DOUBLE_EQ(SheetScale(920, 1295), 1.0);
    // The sheet needs 920 x 1295 units. The tighter side sets the scale for both: here the width
    // would do, but the height gives 1200 / 1295. Larger areas stay at 1 and are not blown up.
    EXPECT_DOUBLE_EQ(SheetScale(1020, 1200), 1200.0 / 1295);
    EXPECT_DOUBLE_EQ(SheetScale(460, 1400), 0.5);
}

TEST(PrintLayout, NamesAreShortenedByWholeCharacters)
{
    // Ten units a UTF-16 unit, so that a pair of them is a character of 20.
    auto width = [](const std::u16string& s) { return static_cast<int>(s.size()) * 10; };
    // Four characters of 10 fill the 40 exactly, and that still fits.
    EXPECT_EQ(ShortenToWidth(u"Pump", 40, width), u"Pump");
    EXPECT_EQ(ShortenToWidth(u"Pumpe", 40, width), u"Pump");
    EXPECT_EQ(ShortenToWidth(u"\u00c4\u00d6\u00dc\u00df", 20, width), u"\u00c4\u00d6");
    // Thirty units would hold "ab" and one half of the pair. The half is dropped with its partner,
    // which leaves 20 units used.
    EXPECT_EQ(ShortenToWidth(u"ab\U0001F600", 30, width), u"ab") << "a surrogate pair is never split";
    EXPECT_EQ(ShortenToWidth(u"abc", 5, width), u"");
}

// Prepares a display of 128 x 64 with one page and takes a print source from the view. Tests
// adjust the source first and then build a CPrintJob from it, so a change made to the source
// belongs before the job.
class PrintSheetTest : public ::testing::Test
{
  protected:
    PrintSheetTest() : fixture(detest::DisplayGeometry{128, 64, 8, 8, 16, 16})
    {
        fixture.ResetPages();
        source = fixture.view->MakePrintSource();
        // The callback reads field1 when a sheet is painted, so a test can still change that text
        // after the constructor. Position 2 returns an empty string, which the field width test
        // relies on.
        source.pageField = [this](int position, int sheet) {
            if (position == 1)
                return field1;
            if (position == 3)
                return "Sheet " + std::to_string(sheet);
            return position == 4 ? std::string("Footer") : std::string();
        };
    }

    void AddStaticItems(int count, const plat::MonoBitmap& picture)
    {
        for (int i = 0; i < count; ++i) {
            CGalleryLink::Item item;
            item.index = i;
            // The items all point to the caller's picture, which must stay alive until the sheets
            // are painted.
            item.picture = &picture;
            item.text = "Symbol " + std::to_string(i);
            source.galleryItems.push_back(item);
        }
    }

    detest::EditFixture fixture;
    PrintSource source;
    std::string field1 = "Plant";
};

TEST_F(PrintSheetTest, StaticGalleryContinuesOnASecondSheet)
{
    const plat::MonoBitmap picture = BlackPicture(16, 16);
    // Three columns of ten rows fill a sheet with 30 items, so 31 is the smallest number that
    // needs a second one.
    AddStaticItems(31, picture);
    CPrintJob job(source);
    const std::vector<QImage> sheets = PrintSheets(job);
    ASSERT_EQ(sheets.size(), 2u);
    const QImage& first = sheets[0];

    // Header and footer rules, 2 units wide across the usable width.
    EXPECT_TRUE(InkNear(first, 80, kLargeFontHeight + 30));
    EXPECT_TRUE(InkNear(first, 910, kLargeFontHeight + 30));
    // The usable width starts at 70, so the rule must not reach 60.
    EXPECT_FALSE(InkNear(first, 60, kLargeFontHeight + 30));
    EXPECT_TRUE(InkNear(first, 500, 1280 - kLargeFontHeight));

    // Cells at 70, 370 and 670: the box 170 units right of the cell, the
    // picture at twice its size in the middle of the box.
    for (int column = 0; column < 3; ++column) {
        const int box = 70 + 300 * column + 170;
        EXPECT_TRUE(InkNear(first, box, kBodyTop + 40)) << "box of column " << column;
        EXPECT_TRUE(Ink(first, box + 40, kBodyTop + 40)) << "picture of column " << column;
        // The 16 pixel picture is 32 units wide and centred on box + 40, so it covers box + 24 to
        // box + 56. At box + 10 the paper must show.
        EXPECT_FALSE(Ink(first, box + 10, kBodyTop + 40)) << "between box and picture";
        EXPECT_TRUE(InkIn(first, QRect(70 + 300 * column, kBodyTop + 33, 100, 14))) << "name";
    }
    // Ten rows: the last at 1080, the column lines down to 1160, a rule
    // between rows 20 units above each.
    EXPECT_TRUE(Ink(first, 280, kBodyTop + 1080 + 40));
    EXPECT_TRUE(InkNear(first, 345, kBodyTop + 1159));
    EXPECT_TRUE(InkNear(first, 645, kBodyTop + 2));
    EXPECT_FALSE(InkNear(first, 345, kBodyTop + 1175));
    // Rows are 120 units apart, so the second starts at 120 and the rule above it lies at 100.
    EXPECT_TRUE(InkNear(first, 500, kBodyTop + 100));

    // The one item left over, its column lines only as long as its row.
    const QImage& second = sheets[1];
    EXPECT_TRUE(Ink(second, 280, kBodyTop + 40));
    // x 580 is the middle of the box in the second column, which has no item on this sheet.
    EXPECT_FALSE(Ink(second, 580, kBodyTop + 40));
    EXPECT_TRUE(InkNear(second, 345, kBodyTop + 60));
    EXPECT_FALSE(InkNear(second, 345, kBodyTop + 200));
}

TEST_F(PrintSheetTest, NothingToPrintGivesOneSheetWithAnEmptyBody)
{
    struct Case
    {
        int mode;
        bool dynamic;
        int bodyTop;
    };
    // The fixture's page holds only its title and bottom line: no object to list.
    const Case cases[] = {{PRINT_MODE_GALLERY, false, kBodyTop},
                          {PRINT_MODE_GALLERY, true, kCaptionBodyTop},
                          {PRINT_MODE_OBJECTS, false, kCaptionBodyTop}};
    for (const Case& c : cases) {
        // The source is changed in place and a new job is built from it in each pass.
        source.choices.mode = c.mode;
        source.dynamicGallery = c.dynamic;
        CPrintJob job(source);
        const std::vector<QImage> sheets = PrintSheets(job);
        ASSERT_EQ(sheets.size(), 1u) << "mode " << c.mode;
        // The header must be there, or the blank body checked next could just as well be a sheet
        // on which nothing was painted.
        EXPECT_TRUE(InkIn(sheets[0], QRect(kLeft, 20, 850, kLargeFontHeight + 12))) << "header";
        EXPECT_FALSE(InkIn(sheets[0], QRect(0, c.bodyTop - 5, 992, 1262 - c.bodyTop - 5)))
            << "mode " << c.mode;
        // The captions "00" to "11" centred on 600 + 95 i, above the body.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(InkIn(sheets[0], QRect(590 + 95 * i, kLargeFontHeight + 40, 20, kSmallFontHeight)),
                      c.bodyTop == kCaptionBodyTop)
                << "caption " << i << " mode " << c.mode;
    }
}

TEST_F(PrintSheetTest, DisplayPageFramedInTheMiddleOfTheBody)
{
    source.choices.mode = PRINT_MODE_PAGES;
    for (const bool fit : {false, true}) {
        source.choices.fitToPage = fit;
        CPrintJob job(source);
        const std::vector<QImage> sheets = PrintSheets(job);
        ASSERT_EQ(sheets.size(), 1u);
        // The rectangle is relative to the body, so kBodyTop is added to reach a position on the
        // sheet.
        const plat::Rect at = DisplayPictureRect(128, 64, fit);
        const int top = kBodyTop + at.top;
        const int middle = top + at.Height() / 2;
        EXPECT_TRUE(InkNear(sheets[0], at.left - 3, middle)) << "frame, fit " << fit;
        EXPECT_TRUE(InkNear(sheets[0], at.right + 3, middle)) << "frame, fit " << fit;
        EXPECT_TRUE(InkNear(sheets[0], at.left + at.Width() / 2, top - 3)) << "frame, fit " << fit;
        // The frame is looked for 3 units outside the picture. This strip covers 10 to 6 units
        // outside and must be blank, which keeps the frame from being drawn too far out or too
        // thick.
        EXPECT_FALSE(InkIn(sheets[0], QRect(at.left - 10, middle, 5, 1))) << "outside, fit " << fit;
        EXPECT_TRUE(InkIn(sheets[0], QRect(at.left, top, at.Width(), at.Height()))) << "the page's picture";
    }
}

TEST_F(PrintSheetTest, PagesModeWithoutAPagePrintsAnEmptyBody)
{
    fixture.Pages().DeleteAllPages();
    // Taken again because the source from the constructor was made while the page still existed.
    // This also replaces the page field callback, which does not matter for a check of the body.
    source = fixture.view->MakePrintSource();
    source.choices.mode = PRINT_MODE_PAGES;
    CPrintJob job(source);
    const std::vector<QImage> sheets = PrintSheets(job);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_FALSE(InkIn(sheets[0], QRect(0, kBodyTop, 992, 1262 - kBodyTop - 5)));
}

TEST_F(PrintSheetTest, DevicePictureAroundTheDisplayInTheDisplayColour)
{
    QImage panel(300, 200, QImage::Format_RGB32);
    panel.fill(QColor(200, 0, 0));
    fixture.m_settings.m_bShowDevBitmap = true;
    fixture.m_settings.m_crDisplayColor = 0x00FF00; // green, as 0x00BBGGRR
    source.devicePicture = &panel;
    // The members are mode, fit to page and device picture, in that order; without fitting, the
    // 300 x 200 panel prints at scale 1.
    source.choices = {PRINT_MODE_PAGES, false, true};
    CPrintJob job(source);
    const std::vector<QImage> sheets = PrintSheets(job);
    ASSERT_EQ(sheets.size(), 1u);
    const plat::Rect at = DevicePictureRect(300, 200, 1.0);
    const int top = kBodyTop + at.top;
    // Row 150 lies below the display, which ends at 68, so the panel's own colour must show
    // unchanged.
    EXPECT_EQ(sheets[0].pixel(at.left + 1, top + 150), qRgb(200, 0, 0));
    // Inside the display the page's white takes the display colour.
    std::set<QRgb> display;
    // The display is 128 x 64 and starts 4 units in from the panel's top left corner, which gives
    // 4 to 132 across and 4 to 68 down. Its colours are collected in a set because the page's own
    // drawing adds others to the green.
    for (int y = 4; y < 68; ++y)
        for (int x = 4; x < 132; ++x)
            display.insert(sheets[0].pixel(at.left + x, top + y));
    EXPECT_TRUE(display.contains(qRgb(0, 255, 0)));
    EXPECT_FALSE(display.contains(qRgb(200, 0, 0)));

    // The choice still asks for the device picture, but the setting hides it, and then the body
    // stays empty altogether.
    fixture.m_settings.m_bShowDevBitmap = false;
    CPrintJob hidden(source);
    EXPECT_FALSE(InkIn(PrintSheets(hidden)[0], QRect(0, kBodyTop, 992, 1262 - kBodyTop - 5)));
}

TEST_F(PrintSheetTest, HostTextsStayInTheirFieldAndAreNeverFormats)
{
    field1 = std::string(200, 'W');
    CPrintJob job(source);
    const QImage sheet = PrintSheets(job)[0];
    // The header is split into three fields of 283 units. The middle one has no text in this
    // fixture, so any ink in it must have run over from field 1.
    const int third = 850 / 3;
    EXPECT_TRUE(InkIn(sheet, QRect(kLeft, 20, 40, 23)));
    EXPECT_FALSE(InkIn(sheet, QRect(kLeft + third + 1, 20, third - 2, 23))) << "field 1 ran into field 2";
    EXPECT_TRUE(InkIn(sheet, QRect(kRight - 60, 20, 60, 23))) << "field 3";
}

TEST_F(PrintSheetTest, SmallPrintableAreaKeepsTheFooterOnTheSheet)
{
    const QSize small(800, 1100);
    CPrintJob job(source);
    const std::vector<QImage> sheets = PrintSheets(job, small);
    ASSERT_EQ(sheets.size(), 1u);
    // 800 / 920 is about 0.87 and 1100 / 1295 about 0.85, so the height decides. Unscaled, the
    // footer at 1262 would lie below the end of this sheet; scaled, it comes to 1071.
    const double scale = SheetScale(800, 1100);
    EXPECT_TRUE(InkNear(sheets[0], 400, static_cast<int>((1280 - kLargeFontHeight) * scale)));
    EXPECT_TRUE(InkIn(sheets[0], QRect(0, static_cast<int>(1262 * scale) + 4, 800, 30))) << "footer texts";
}

TEST_F(PrintSheetTest, ObjectListHasObjectsOfEveryPageWithTheirPage)
{
    fixture.Pages().InsertPage(1);
    CDisplayPage* first = fixture.Pages().GetPage(0);
    CDisplayPage* second = fixture.Pages().GetPage(1);
    ASSERT_NE(second, nullptr);
    first->AddObject(std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{0, 16, 8, 24}));
    first->AddObject(std::make_unique<CQuObject>(OBJ_KIND_WERT, plat::Rect{0, 16, 40, 32}));
    second->AddObject(std::make_unique<CQuObject>(OBJ_KIND_SYMBOL, plat::Rect{8, 16, 24, 32}));
    second->AddObject(std::make_unique<CQuObject>(OBJ_KIND_ANWTEXT, plat::Rect{40, 16, 80, 32}));
    // The objects were added after the constructor took its source, so it has to be taken anew.
    source = fixture.view->MakePrintSource();
    source.choices.mode = PRINT_MODE_OBJECTS;
    CPrintJob job(source);

    std::vector<std::pair<int, int>> listed;
    for (const CPrintJob::ListedObject& entry : job.GetListedObjects())
        listed.emplace_back(entry.object->GetKind(), entry.page);
    // Title, bottom line and the bitmap object are left out. The rest is listed page by page in
    // the order of the objects, with page numbers that count from 1.
    EXPECT_EQ(listed, (std::vector<std::pair<int, int>>{
                          {OBJ_KIND_WERT, 1}, {OBJ_KIND_SYMBOL, 2}, {OBJ_KIND_ANWTEXT, 2}}));

    const std::vector<QImage> sheets = PrintSheets(job);
    ASSERT_EQ(sheets.size(), 1u);
    // The four-state row: four boxes, the current state's with a wider pen.
    const int y = kCaptionBodyTop + 120;
    // A state box is centred under its caption: the caption lies at 600 + 95 i and the left edge
    // of the box 40 units before it. The second row is the symbol, as the value object fills the
    // first.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(InkNear(sheets[0], 560 + 95 * i, y + 40)) << "state box " << i;
    EXPECT_TRUE(InkNear(sheets[0], 500, kCaptionBodyTop + 100)) << "rule above the second row";
}

TEST(PrintOptionsDlg, PageOptionsOnlyForDisplayPages)
{
    // fit and device are what the dialog must report once accepted, after both boxes were ticked
    // in every case.
    struct Case
    {
        int start;
        int chosen;
        bool devicePictureShown;
        bool fit;
        bool device;
    };
    const Case cases[] = {
        {PRINT_MODE_PAGES, PRINT_MODE_PAGES, true, true, true},
        {PRINT_MODE_PAGES, PRINT_MODE_GALLERY, true, false, false},
        {PRINT_MODE_PAGES, PRINT_MODE_OBJECTS, true, false, false},
        {PRINT_MODE_PAGES, PRINT_MODE_PAGES, false, true, false},
    };
    for (const Case& c : cases) {
        CPrintOptionsDlg dlg(c.devicePictureShown);
        dlg.SetPrintMode(c.start);
        // Needed for the checks further down, because isVisible is false for the children of a
        // dialog that was not shown.
        dlg.show();
        auto* fit = dlg.findChild<QCheckBox*>("1104");
        auto* device = dlg.findChild<QCheckBox*>("1105");
        ASSERT_NE(fit, nullptr);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->isEnabled(), c.devicePictureShown);
        fit->setChecked(true);
        // setChecked also works on a disabled box. In the last case the box is therefore ticked
        // although no device picture is available, and the dialog must still report false.
        device->setChecked(true);
        // The radio buttons are found by object name, 1101 plus the mode.
        dlg.findChild<QRadioButton*>(QString::number(1101 + c.chosen))->click();
        EXPECT_TRUE(fit->isVisible());
        EXPECT_TRUE(device->isVisible());
        EXPECT_EQ(fit->isEnabled(), c.chosen == PRINT_MODE_PAGES);
        EXPECT_EQ(device->isEnabled(), c.chosen == PRINT_MODE_PAGES && c.devicePictureShown);
        dlg.accept();
        EXPECT_EQ(dlg.GetPrintMode(), c.chosen);
        // For the gallery and the object list both options come back false despite their ticks, so
        // a tick left from another mode cannot affect the print.
        EXPECT_EQ(dlg.GetFitToPage(), c.fit) << "chosen " << c.chosen;
        EXPECT_EQ(dlg.GetDevicePicture(), c.device) << "chosen " << c.chosen;
    }
}

// A click on a mode moves nothing: the next click finds its control where it was.
TEST(PrintOptionsDlg, ChoosingAModeKeepsEveryControlInPlace)
{
    for (const int start : {PRINT_MODE_GALLERY, PRINT_MODE_PAGES, PRINT_MODE_OBJECTS}) {
        CPrintOptionsDlg dlg(true);
        dlg.SetPrintMode(start);
        dlg.show();
        // Positions are final only once the window is on screen; measured earlier, the first
        // layout would look like a move.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto places = [&dlg] {
            std::vector<QRect> rects{dlg.geometry()};
            // A hidden child is recorded as an empty rectangle, so a control that disappears
            // counts as a change just like one that moves. The dialog's own geometry comes first,
            // which also catches a resize.
            for (const QWidget* child : dlg.findChildren<QWidget*>())
                rects.push_back(child->isVisible() ? child->geometry() : QRect());
            return rects;
        };
        const std::vector<QRect> before = places();
        for (const int chosen :
             {PRINT_MODE_PAGES, PRINT_MODE_GALLERY, PRINT_MODE_OBJECTS, PRINT_MODE_PAGES}) {
            QTest::mouseClick(dlg.findChild<QRadioButton*>(QString::number(1101 + chosen)), Qt::LeftButton);
            // Lets a pending layout request run before measuring; otherwise a shift caused by the
            // click could go unnoticed.
            QApplication::processEvents();
            EXPECT_EQ(places(), before) << "from " << start << " to " << chosen;
        }
    }
}

// The print dialog opens on the file the last print of the run went to.
TEST(PrintOptionsDlg, ThePrintDialogOffersTheFileOfTheLastPrint)
{
    detest::EditFixture fixture;
    CViewEdit& view = *fixture.view;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("chosen.pdf"));
    std::vector<QString> offered;
    // Stands in for running both dialogs. The options are always accepted. The print dialog notes
    // the file it opens with, gets the chosen file in the first run, is accepted again in the
    // second and cancelled in the third. The casts give all returns of the lambda the same type.
    view.Printing().SetDialogRunner([&](QDialog& dialog) {
        if (qobject_cast<CPrintOptionsDlg*>(&dialog) != nullptr)
            return static_cast<int>(QDialog::Accepted);
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        EXPECT_NE(print, nullptr);
        if (print == nullptr)
            return static_cast<int>(QDialog::Rejected);
        // Noted before the file is set below, so the list holds what the user would have been
        // offered.
        offered.push_back(print->printer()->outputFileName());
        if (offered.size() == 1)
            print->printer()->setOutputFileName(file);
        return static_cast<int>(offered.size() < 3 ? QDialog::Accepted : QDialog::Rejected);
    });
    for (int run = 0; run < 3; ++run)
        view.OnFilePrint();
    // The first run has no earlier print and offers nothing. The third still offers the file, so a
    // run that leaves the name untouched keeps it as well.
    EXPECT_EQ(offered, (std::vector<QString>{QString(), file, file}));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(PrintOptionsDlg, CancelEndsTheJobAndKeepsTheChoices)
{
    detest::EditFixture fixture;
    CViewEdit& view = *fixture.view;
    view.Printing().SetChoices({PRINT_MODE_PAGES, true, false});
    int opened = 0;
    view.Printing().SetDialogRunner([&opened](QDialog& dialog) {
        ++opened;
        // A print dialog arriving here would fail the cast and so the test.
        EXPECT_NE(qobject_cast<CPrintOptionsDlg*>(&dialog), nullptr);
        return static_cast<int>(QDialog::Rejected);
    });
    view.OnFilePrint();
    view.OnFilePrintPreview();
    // One options dialog for printing and one for the preview; both commands must stop there and
    // leave the choices as they were set.
    EXPECT_EQ(opened, 2) << "no print dialog after a cancelled options dialog";
    EXPECT_EQ(view.Printing().Choices().mode, PRINT_MODE_PAGES);
    EXPECT_TRUE(view.Printing().Choices().fitToPage);
}

} // namespace
