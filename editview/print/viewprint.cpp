#include "editview/print/viewprint.h"

#include "editview/print/printoptionsdlg.h"
#include "platform/writefailure.h"
#include "res/resourceids.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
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

// The PDF writer says nothing of a write that failed (a full disk): a file
// cut short lacks the end-of-file mark that is written last.
bool IsWholePdf(const QString& path)
{
    constexpr qint64 kTail = 32;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kTail || !file.seek(file.size() - kTail))
        return false;
    return file.read(kTail).trimmed().endsWith("%%EOF");
}

// error: the system's error number of the failed step, 0 when unknown.
void ReportPrintFailure(const QString& pdf, int error)
{
    const plat::WriteResult result = error != 0 ? plat::FailedWith(error) : plat::WriteResult::GivenUp();
    if (pdf.isEmpty())
        plat::MessageBoxWriteFailed(result, IDS_PRINT_FAILED);
    else
        plat::MessageBoxWriteFailed(result, IDS_PRINT_FILE_FAILED, QFileInfo(pdf).fileName().toStdString());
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
    const QString pdf = PdfFile(printer);
    QPainter painter;
    errno = 0;
    if (!painter.begin(&printer)) {
        ReportPrintFailure(pdf, errno);
        return 0;
    }
    CPrintJob job(m_source());
    const int sheets = job.Print(painter, printer);
    errno = 0;
    const bool ended = painter.end();
    // The error of the write that failed, before the checks below make their own.
    const int error = errno;
    if (ended && printer.printerState() != QPrinter::Error && (pdf.isEmpty() || IsWholePdf(pdf)))
        return sheets;
    // A file cut short is of no use, and would look like a printout.
    if (!pdf.isEmpty())
        QFile::remove(pdf);
    ReportPrintFailure(pdf, error);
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
    QPrintDialog dialog(&printer, &m_parent);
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
