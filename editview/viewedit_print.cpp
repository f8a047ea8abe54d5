// Printing from the edit view, for both panes: the options dialog, then the
// print dialog or the preview, each painting the sheets of one job.
#include "editview/gallerylink.h"
#include "editview/printjob.h"
#include "editview/printoptionsdlg.h"
#include "editview/viewedit.h"
#include "hostapi/hostparams.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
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
#include <memory>

namespace {

constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;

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

void CViewEdit::BuildPrintCommands(plat::CommandMap& map)
{
    map.On(ID_FILE_PRINT, [this](int) { OnFilePrint(); });
    map.On(ID_FILE_PRINT_PREVIEW, [this](int) { OnFilePrintPreview(); });
}

int CViewEdit::RunPrintDialog(QDialog& dialog)
{
    return m_runPrintDialog ? m_runPrintDialog(dialog) : dialog.exec();
}

bool CViewEdit::OnPreparePrinting()
{
    CPrintOptionsDlg dlg(m_settings.m_bShowDevBitmap && !m_devicePicture.isNull(), this);
    dlg.SetPrintMode(m_printChoices.mode);
    dlg.SetFitToPage(m_printChoices.fitToPage);
    dlg.SetDevicePicture(m_printChoices.devicePicture);
    if (RunPrintDialog(dlg) != QDialog::Accepted)
        return false;
    m_printChoices = {dlg.GetPrintMode(), dlg.GetFitToPage(), dlg.GetDevicePicture()};
    return true;
}

PrintSource CViewEdit::MakePrintSource() const
{
    PrintSource source;
    source.choices = m_printChoices;
    for (int i = 0; i < GetPageCount(); ++i)
        source.pages.push_back(GetPage(i));
    if (m_pGallery != nullptr) {
        for (int i = 0; i < m_pGallery->GetItemCount(); ++i)
            source.galleryItems.push_back(m_pGallery->GetItem(i));
        source.dynamicGallery = m_pGallery->IsDynamicGallery();
    }
    source.settings = &m_settings;
    source.cell = {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
    source.devicePicture = &m_devicePicture;
    // The host's texts are read once for the job; unreadable, they are empty.
    auto par = std::make_shared<VIZUrizezeZodaveRez>();
    par->Read(m_env.m_strExeDir);
    source.pageField = [par](int position, int sheet) {
        return par->GetPageFieldText(position, 1, sheet, -1);
    };
    return source;
}

int CViewEdit::PrintTo(QPrinter& printer)
{
    const QString pdf = PdfFile(printer);
    QPainter painter;
    errno = 0;
    if (!painter.begin(&printer)) {
        ReportPrintFailure(pdf, errno);
        return 0;
    }
    CPrintJob job(MakePrintSource());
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

void CViewEdit::OnFilePrint()
{
    if (!OnPreparePrinting())
        return;
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    if (!m_printFile.isEmpty())
        printer.setOutputFileName(m_printFile);
    QPrintDialog dialog(&printer, this);
    // Sheets are found while printing: there is no range to choose from.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunPrintDialog(dialog) != QDialog::Accepted)
        return;
    m_printFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    PrintTo(printer);
}

void CViewEdit::OnFilePrintPreview()
{
    if (!OnPreparePrinting())
        return;
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    // Each new layout of the preview paints a fresh job from its first sheet.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintTo(*target); });
    RunPrintDialog(preview);
}
