// The sheets of a printout: header and footer with the host's texts, then
// the body of the job's mode.
#include "editview/print/printjob.h"

#include "editview/canvas/colourblit.h"
#include "editview/print/printcatalog.h"
#include "editview/print/printpaint.h"
#include "model/displaypage.h"
#include "model/editorsettings.h"
#include "model/quobject.h"
#include "model/statecaptions.h"
#include "platform/codepage.h"
#include "platform/facefont.h"
#include "platform/format.h"
#include "platform/stringconstants.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <cstdint>
#include <memory>

using namespace printlayout;

namespace {

constexpr int kCaptionCount = 4;

} // namespace

// Collects the objects to list once, in page order and with page numbers from 1, so that
// PrintItems can resume at a plain index on each sheet. The list holds raw pointers, so the pages
// must outlive the job. The body reads m_source because source has been moved from.
CPrintJob::CPrintJob(PrintSource source)
    : m_source(std::move(source)), m_fontSmall(plat::FaceFont(kSmallFontHeight)),
      m_fontLarge(plat::FaceFont(kLargeFontHeight))
{
    if (m_source.choices.mode != PRINT_MODE_OBJECTS)
        return;
    for (std::size_t p = 0; p < m_source.pages.size(); ++p) {
        const CDisplayPage* page = m_source.pages[p];
        for (int i = 0; page != nullptr && i < page->GetObjectCount(); ++i) {
            const CQuObject* object = page->GetObjectAt(i);
            // Kinds 0 and 1 are left out of the list.
            if (object != nullptr && object->GetKind() > 1)
                m_arrPrintObjects.push_back({object, static_cast<int>(p) + 1});
        }
    }
}

int CPrintJob::ItemCount() const
{
    return m_source.choices.mode == PRINT_MODE_OBJECTS ? static_cast<int>(m_arrPrintObjects.size())
                                                       : static_cast<int>(m_source.galleryItems.size());
}

// Prints sheets from 1 until PrintSheet declines, so sheet ends one past the last one printed:
// after three sheets it is 4, and 3 is returned. The question about sheet + 1 is asked after the
// sheet is drawn, since PrintItems has by then recorded where the next one starts. Without it
// newPage would leave an empty sheet at the end.
int CPrintJob::Print(QPainter& painter, QPagedPaintDevice& device)
{
    const QSize size(device.width(), device.height());
    int sheet = 1;
    for (; PrintSheet(painter, sheet, device.logicalDpiX(), size); ++sheet)
        if (ContinuePrinting(m_source.choices.mode, sheet + 1, m_arrPrintPageStarts, ItemCount(),
                             static_cast<int>(m_source.pages.size())))
            device.newPage();
    return sheet - 1;
}

// Returns false before touching the painter when the mode is out of range or nothing is left. Item
// sheets must be printed in order, as each start is recorded by the sheet before.
bool CPrintJob::PrintSheet(QPainter& painter, int sheet, int dpi, QSize size)
{
    const int mode = m_source.choices.mode;
    if (mode < PRINT_MODE_GALLERY || mode > PRINT_MODE_OBJECTS ||
        !ContinuePrinting(mode, sheet, m_arrPrintPageStarts, ItemCount(),
                          static_cast<int>(m_source.pages.size())))
        return false;

    // 120 units an inch, as whole device dots per ten units; shrunk as a
    // whole when the printable area is smaller than the sheet.
    const int dotsPerTenUnits = dpi / 12;
    // At 600 dpi there are 50 dots per ten units, so 5 per unit; at 100 dpi the whole-number
    // division gives 8, so 0.8 per unit and 96 dots to the inch.
    const double dots = dotsPerTenUnits / 10.0;
    const double scale = dots * SheetScale(size.width() / dots, size.height() / dots);
    painter.save();
    painter.resetTransform();
    painter.scale(scale, scale);
    painter.setFont(m_fontSmall);
    painter.setPen(printpaint::SolidPen(1));
    painter.setBrush(Qt::NoBrush);

    const bool captions =
        mode == PRINT_MODE_OBJECTS || (mode == PRINT_MODE_GALLERY && m_source.dynamicGallery);
    int bodyTop = 0;
    PrintHeader(painter, sheet, captions, bodyTop);
    // Drawn before the translation, as its lines stand at fixed heights of the sheet. The body
    // then starts at y 0, which the row code takes as the sheet's first row.
    PrintFooter(painter, sheet);
    painter.translate(0, bodyTop);
    if (mode == PRINT_MODE_PAGES)
        PrintDisplayPicture(painter, sheet);
    else
        PrintItems(painter, sheet);
    painter.restore();
    return true;
}

// Positions 1 to 3 are the header's, 4 to 6 the footer's; without the host's callback the fields
// stay blank.
void CPrintJob::PrintFields(QPainter& painter, const QRect& rect, int firstPosition, int sheet)
{
    // Each field keeps to its third of the line: a long host text is cut
    // there instead of running over its neighbours or off the sheet.
    const int third = rect.width() / 3;
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        const std::string text =
            m_source.pageField ? m_source.pageField(firstPosition + i, sheet) : std::string();
        // The last field takes the rounding rest: a width of 1000 gives 333, 333 and 334.
        const QRect field(rect.left() + i * third, rect.top(), i == 2 ? rect.width() - 2 * third : third,
                          rect.height());
        painter.save();
        painter.setClipRect(field);
        painter.drawText(field, aligns[i] | Qt::AlignVCenter | Qt::TextSingleLine, plat::Shown(text));
        painter.restore();
    }
}

void CPrintJob::PrintHeader(QPainter& painter, int sheet, bool captions, int& bodyTop)
{
    const int h = kLargeFontHeight;
    painter.save();
    painter.setFont(m_fontLarge);
    PrintFields(painter, QRect(QPoint(kLeft, 20), QPoint(kRight, h + 25)), 1, sheet);
    painter.setPen(printpaint::SolidPen(2));
    painter.drawLine(kLeft, h + 30, kRight, h + 30);
    painter.restore();
    int y = h + 30;
    if (captions) {
        y += 10;
        const int h2 = kSmallFontHeight;
        // Each caption runs from 7 before its state box to 7 past it. QRect's corners are
        // inclusive, so the first covers 553 to 647 and the next starts at 648, without overlap.
        for (int i = 0; i < kCaptionCount; ++i)
            painter.drawText(QRect(QPoint(560 + 95 * i - 7, y), QPoint(560 + 95 * i + 87, y + h2)),
                             Qt::AlignCenter | Qt::TextSingleLine, plat::Shown(GetStateCaption(0, i)));
        y += h2;
    }
    bodyTop = y + 30;
}

void CPrintJob::PrintFooter(QPainter& painter, int sheet)
{
    const int h = kLargeFontHeight;
    painter.save();
    painter.setFont(m_fontLarge);
    painter.setPen(printpaint::SolidPen(2));
    painter.drawLine(kLeft, 1280 - h, kRight, 1280 - h);
    painter.setPen(Qt::black);
    PrintFields(painter, QRect(QPoint(kLeft, 1290 - h), QPoint(kRight, kSheetHeight)), 4, sheet);
    painter.restore();
}

void CPrintJob::PrintItems(QPainter& painter, int sheet)
{
    const int mode = m_source.choices.mode;
    const int n = ItemCount();
    if (n <= 0)
        return;
    const bool catalogue = mode == PRINT_MODE_OBJECTS || m_source.dynamicGallery;
    const int limit = catalogue ? 1140 : kBodyHeight;
    int x = kLeft;
    int y = 0;
    // The start was recorded by the sheet before; on the first sheet of a new job the list is
    // still empty and printing begins at item 0.
    int i = sheet - 1 < static_cast<int>(m_arrPrintPageStarts.size()) ? m_arrPrintPageStarts[sheet - 1] : 0;
    // Asks for room of 80, the height of a gallery cell or state box. In a plain gallery y changes
    // after each third cell, so a sheet breaks between rows and its first index is a multiple of
    // 3.
    for (; i < n && y + 80 < limit; ++i) {
        if (mode == PRINT_MODE_OBJECTS) {
            const ListedObject& entry = m_arrPrintObjects[i];
            PrintCatalogEntry(
                painter, *entry.object, y,
                plat::Shown(plat::Format(csFmtPrintId, static_cast<std::int64_t>(entry.object->GetLink()))),
                entry.page, *m_source.settings, m_source.cell);
        } else if (m_source.dynamicGallery) {
            const CGalleryLink::Item& item = m_source.galleryItems[i];
            if (item.object != nullptr)
                PrintCatalogEntry(painter, *item.object, y, plat::Shown(item.text), 0, *m_source.settings,
                                  m_source.cell);
        } else {
            PrintGalleryCell(painter, x, y, i);
        }
    }
    if (!catalogue) {
        // After a full row y already stands at the next one, so it goes back a row: six cells
        // leave y at 240, and the column lines end at 120 + 80 = 200, the bottom of the second
        // row. After five cells y is still 120.
        if (i % 3 == 0)
            y -= 120;
        painter.drawLine(345, 0, 345, y + 80);
        painter.drawLine(645, 0, 645, y + 80);
    }
    if (static_cast<int>(m_arrPrintPageStarts.size()) <= sheet)
        m_arrPrintPageStarts.resize(sheet + 1);
    m_arrPrintPageStarts[sheet] = i;
}

// Draws name, size and picture box, then moves x and y to the next cell. The steps of 130, 40 and
// 130 make a column 300 wide, the distance between the two lines PrintItems draws; after the third
// cell x returns to kLeft and y grows by 120.
void CPrintJob::PrintGalleryCell(QPainter& painter, int& x, int& y, int i)
{
    const CGalleryLink::Item& item = m_source.galleryItems[i];
    const int h = kSmallFontHeight;
    if (y != 0 && i % 3 == 0)
        painter.drawLine(kLeft, y - 20, kRight, y - 20);
    printpaint::TextAt(painter, x, y + (80 - h) / 2,
                       printpaint::ShortName(painter.font(), plat::Shown(item.text), 120));
    x += 130;
    const plat::MonoBitmap* picture = item.picture;
    if (picture != nullptr)
        printpaint::TextAt(painter, x, y + (80 - h) / 2,
                           printpaint::CellSizeText(picture->Width(), picture->Height(), m_source.cell));
    painter.drawRect(QRect(x + 40, y, 80, 80));
    x += 40;
    if (picture != nullptr)
        printpaint::DrawPicture(painter, *picture,
                                printpaint::PictureInBox(x, y, picture->Width(), picture->Height()));
    if ((i + 1) % 3 != 0) {
        x += 130;
    } else {
        x = kLeft;
        y += 120;
    }
}

void CPrintJob::PrintDisplayPicture(QPainter& painter, int sheet)
{
    // No page or no picture of it: the body stays empty.
    if (sheet > static_cast<int>(m_source.pages.size()) || m_source.pages[sheet - 1] == nullptr)
        return;
    const std::unique_ptr<plat::MonoBitmap> page = m_source.pages[sheet - 1]->Render(false);
    if (page == nullptr || page->Width() <= 0 || page->Height() <= 0)
        return;
    if (m_source.choices.devicePicture) {
        PrintDevicePicture(painter, page->ToImage());
        return;
    }
    const plat::Rect at = DisplayPictureRect(page->Width(), page->Height(), m_source.choices.fitToPage);
    const QRect target(at.left, at.top, at.Width(), at.Height());
    painter.save();
    painter.setPen(printpaint::SolidPen(2));
    // The frame stands 3 units off so that its thicker pen does not cover the picture's edge.
    painter.drawRect(target.adjusted(-3, -3, 3, 3));
    painter.restore();
    printpaint::DrawPicture(painter, *page, target);
}

void CPrintJob::PrintDevicePicture(QPainter& painter, const QImage& page)
{
    const QImage* device = m_source.devicePicture;
    if (m_source.settings == nullptr || !m_source.settings->m_bShowDevBitmap || device == nullptr ||
        device->isNull())
        return;
    const double scale = DevicePictureScale(device->width(), device->height(), m_source.choices.fitToPage);
    const plat::Rect at = DevicePictureRect(device->width(), device->height(), scale);
    const QRect target(at.left, at.top, at.Width(), at.Height());
    // The display's white pixels take the display colour inside the picture.
    QImage display = page;
    // Changes the colour table, not the pixels; QImage detaches on the write, so the caller's page
    // is left as it was.
    display.setColor(1, ev::ScreenColour(m_source.settings->m_crDisplayColor));
    const plat::Point offset = m_source.settings->m_ptDevBitmapOffset;
    // The offset is scaled like the device picture it is measured in: at 1.5 an offset of 40
    // becomes 60 and a page 240 wide becomes 360.
    const QRect inner(target.left() + static_cast<int>(offset.x * scale),
                      target.top() + static_cast<int>(offset.y * scale),
                      static_cast<int>(page.width() * scale), static_cast<int>(page.height() * scale));
    painter.save();
    // Without smoothing the pixels keep hard edges when enlarged. The clip holds the display
    // inside the device picture, which is drawn first because it would otherwise cover the
    // display.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(target);
    painter.drawImage(target, *device);
    painter.drawImage(inner, display);
    painter.restore();
}
