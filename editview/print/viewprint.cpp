#include "editview/print/viewprint.h"

#include "editview/print/printfile.h"
#include "editview/print/printfilechoice.h"
#include "editview/print/printoptionsdlg.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cerrno>
#include <utility>

namespace {

// The sheet's fixed layout is made for A4; a printer that offers less is
// shrunk to it, so A4 is where a job starts.
void PreparePrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// The PDF file the printer writes; empty when it prints on paper or for a preview.
QString PdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

// The result of a step of the printer that failed with error, 0 when unknown.
plat::WriteResult PrinterFailure(int error)
{
    return error != 0 ? plat::FailedWith(error) : plat::WriteResult::GivenUp();
}

} // namespace

CViewPrint::CViewPrint(QWidget& parent, std::function<PrintSource()> source,
                       std::function<bool()> offerDevicePicture)
    : m_parent(parent), m_source(std::move(source)), m_offerDevicePicture(std::move(offerDevicePicture))
{
}

int CViewPrint::RunPrintDialog(QDialog& dialog)
{
    return m_runPrintDialog ? m_runPrintDialog(dialog) : dialog.exec();
}

bool CViewPrint::OnPreparePrinting()
{
    CPrintOptionsDlg dlg(m_offerDevicePicture(), &m_parent);
    dlg.SetPrintMode(m_printChoices.mode);
    dlg.SetFitToPage(m_printChoices.fitToPage);
    dlg.SetDevicePicture(m_printChoices.devicePicture);
    if (RunPrintDialog(dlg) != QDialog::Accepted)
        return false;
    m_printChoices = {dlg.GetPrintMode(), dlg.GetFitToPage(), dlg.GetDevicePicture()};
    return true;
}

int CViewPrint::PrintTo(QPrinter& printer)
{
    CPrintJob job(m_source());
    if (const QString pdf = PdfFile(printer); !pdf.isEmpty())
        return PrintToFile(job, printer, pdf);
    QPainter painter;
    errno = 0;
    if (!painter.begin(&printer)) {
        ReportPrintFailure({}, PrinterFailure(errno));
        return 0;
    }
    const int sheets = job.Print(painter, printer);
    errno = 0;
    const bool ended = painter.end();
    // The error of the write that failed, before later calls change errno.
    const int error = errno;
    if (ended && printer.printerState() != QPrinter::Error)
        return sheets;
    ReportPrintFailure({}, PrinterFailure(error));
    return 0;
}

void CViewPrint::OnFilePrint()
{
    if (!OnPreparePrinting())
        return;
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    if (!m_printFile.isEmpty())
        printer.setOutputFileName(m_printFile);
    CPrintFileDialog dialog(printer, &m_parent);
    // Sheets are found while printing: there is no range to choose from.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunPrintDialog(dialog) != QDialog::Accepted)
        return;
    m_printFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    PrintTo(printer);
}

void CViewPrint::OnFilePrintPreview()
{
    if (!OnPreparePrinting())
        return;
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintPreviewDialog preview(&printer, &m_parent);
    // Each new layout of the preview paints a fresh job from its first sheet.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &m_parent,
                     [this](QPrinter* target) { PrintTo(*target); });
    RunPrintDialog(preview);
}
