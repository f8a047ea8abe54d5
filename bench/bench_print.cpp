// Printing all 99 pages of the large sample's display to a PDF file, one
// sheet a page with header and footer, beside Qt printing the same page
// pictures at the same place without our layout (goal: at most 1.5 times).
#include "bench/benchdevice.h"
#include "bench/benchmain.h"
#include "editview/print/printlayout.h"
#include "model/displaypage.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr int kDpi = 600;

CViewEdit& LargeView()
{
    static const bool loaded = Device(Sample::Large).Load();
    if (!loaded)
        throw std::runtime_error("the large display did not load");
    return Device(Sample::Large).View();
}

void MakePdfPrinter(QPrinter& printer)
{
    static QTemporaryDir dir;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/print.pdf");
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setResolution(kDpi);
}

void BM_PrintAllPages(benchmark::State& state)
{
    CViewEdit& view = LargeView();
    view.Printing().SetChoices({PRINT_MODE_PAGES, false, false});
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        if (view.PrintTo(printer) != view.GetPageCount())
            state.SkipWithError("not every page was printed");
    }
}
BENCHMARK(BM_PrintAllPages)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each page's picture drawn where the job puts it, nothing else on the sheet.
void BM_QtPrintPageImages(benchmark::State& state)
{
    CViewEdit& view = LargeView();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        QPainter painter(&printer);
        painter.scale(kDpi / 120.0, kDpi / 120.0);
        for (int i = 0; i < view.GetPageCount(); ++i) {
            if (i > 0)
                printer.newPage();
            const std::unique_ptr<plat::MonoBitmap> page = view.GetPage(i)->Render(false);
            const plat::Rect at = printlayout::DisplayPictureRect(page->Width(), page->Height(), false);
            painter.drawImage(QRect(at.left, at.top + 78, at.Width(), at.Height()), page->ToImage());
        }
    }
}
BENCHMARK(BM_QtPrintPageImages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { LargeView(); },
                                       {{"BM_PrintAllPages/real_time", "BM_QtPrintPageImages/real_time"}});
}
