#pragma once
// A print job: the sheets of one printout painted on any QPainter, so that
// the printer, the preview and a PDF file show the same. The job takes what
// it prints when it is made; the sheets it paints depend on nothing else.
#include "editview/canvas/gallerylink.h"
#include "editview/print/printlayout.h"
#include "platform/geometry.h"

#include <QFont>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

class CDisplayPage;
class CQuObject;
class QPagedPaintDevice;
class QPainter;
struct CEditorSettings;

// The choices of the print options dialog.
struct PrintChoices
{
    int mode = PRINT_MODE_GALLERY;
    bool fitToPage = false;
    bool devicePicture = false;
};

// What a printout is made of.
struct PrintSource
{
    PrintChoices choices;
    std::vector<const CDisplayPage*> pages;
    // The gallery shown in the left pane, every item.
    std::vector<CGalleryLink::Item> galleryItems;
    bool dynamicGallery = false;
    // Kind names, the device picture's place and the display colour.
    const CEditorSettings* settings = nullptr;
    plat::Size cell{8, 8};
    // The picture around the display; null or empty when there is none.
    const QImage* devicePicture = nullptr;
    // The host's text of header field 1 to 3 or footer field 4 to 6 of a
    // sheet, in the run's code page.
    std::function<std::string(int position, int sheet)> pageField;
};

class CPrintJob
{
  public:
    explicit CPrintJob(PrintSource source);

    // Paints every sheet onto painter, which is open on device, starting a
    // new page of the device before each sheet after the first. Gives the
    // number of sheets.
    int Print(QPainter& painter, QPagedPaintDevice& device);
    // Paints sheet (from 1) onto painter, whose device has dpi dots per inch
    // and a printable area of size dots; false when the job has no such
    // sheet. Sheets are painted in order, each after the one before it.
    bool PrintSheet(QPainter& painter, int sheet, int dpi, QSize size);

    // The objects of the object list, with the page (from 1) each lies on.
    struct ListedObject
    {
        const CQuObject* object = nullptr;
        int page = 0;
    };
    const std::vector<ListedObject>& GetListedObjects() const { return m_arrPrintObjects; }

  private:
    int ItemCount() const;
    void PrintHeader(QPainter& painter, int sheet, bool captions, int& bodyTop);
    void PrintFooter(QPainter& painter, int sheet);
    void PrintFields(QPainter& painter, const QRect& rect, int firstPosition, int sheet);
    void PrintItems(QPainter& painter, int sheet);
    void PrintGalleryCell(QPainter& painter, int& x, int& y, int i);
    void PrintDisplayPicture(QPainter& painter, int sheet);
    void PrintDevicePicture(QPainter& painter, const QImage& page);

    PrintSource m_source;
    std::vector<int> m_arrPrintPageStarts{0};
    std::vector<ListedObject> m_arrPrintObjects;
    QFont m_fontSmall;
    QFont m_fontLarge;
};
