/*
 * Prints a job to a PDF file by way of memory. PrintToFile checks the name, lets MakePdf draw the
 * sheets into a buffer and passes the bytes to the atomic writer, so a failure while drawing
 * leaves the file at that name alone. The outcome travels as one WriteResult, and a failure of the
 * check, the drawing or the write is reported once, at the end, with 0 as the sheet count.
 */
#include "editview/print/printfile.h"

#include "editview/print/printjob.h"
#include "platform/writefailure.h"
#include "res/resourceids.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <filesystem>
#include <new>
#include <optional>

namespace {

std::filesystem::path PathOf(const QString& pdf)
{
    return std::filesystem::path(pdf.toStdString());
}

// The sheets as a PDF document, with the printer's page, resolution and names.
std::optional<QByteArray> MakePdf(CPrintJob& job, const QPrinter& printer, int& sheets)
{
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return std::nullopt;
    sheets = job.Print(painter, writer);
    // end() has to come before the buffer is read, because the PDF writer completes the document
    // there.
    if (!painter.end())
        return std::nullopt;
    return buffer.data();
}

} // namespace

void ReportPrintFailure(const QString& pdf, const plat::WriteResult& result)
{
    if (pdf.isEmpty())
        plat::MessageBoxWriteFailed(result, IDS_PRINT_FAILED);
    else
        plat::MessageBoxWriteFailed(result, IDS_PRINT_FILE_FAILED, pdf.toStdString());
}

plat::WriteResult CheckPrintFile(const QString& pdf)
{
    // Refuses links as the write in PrintToFile does, so both judge a name by the same rule.
    return plat::CheckWriteTarget(PathOf(pdf), plat::Links::Refuse);
}

int PrintToFile(CPrintJob& job, const QPrinter& printer, const QString& pdf)
{
    // A name that would be refused costs no sheets.
    plat::WriteResult result = CheckPrintFile(pdf);
    int sheets = 0;
    if (result) {
        std::optional<QByteArray> data;
        try {
            data = MakePdf(job, printer, sheets);
        } catch (const std::bad_alloc&) {
            data.reset();
        }
        // No data means that the buffer or painter failed or memory ran out.
        result = data ? plat::WriteFileAtomic(PathOf(pdf), data->constData(),
                                              static_cast<std::size_t>(data->size()),
                                              plat::Durability::Lasting, plat::Links::Refuse)
                      : plat::WriteResult::GivenUp();
    }
    if (!result) {
        ReportPrintFailure(pdf, result);
        return 0;
    }
    return sheets;
}
