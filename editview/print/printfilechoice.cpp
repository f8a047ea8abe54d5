#include "editview/print/printfilechoice.h"

#include "editview/print/printfile.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPrinter>

#include <filesystem>

namespace {

// A print to a file may go to the name the printer holds, completed as the
// dialog completes a relative name; the printer keeps the whole path.
bool MayPrintTo(QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return true;
    const QString pdf = QDir::home().filePath(printer.outputFileName());
    printer.setOutputFileName(pdf);
    if (const plat::WriteResult refused = CheckPrintFile(pdf); !refused) {
        ReportPrintFailure(pdf, refused);
        return false;
    }
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(pdf.toStdString(), error)))
        return true;
    return plat::MessageBoxFormat(IDS_PRINT_FILE_REPLACE,
                                  plat::MsgStyle{plat::MsgButtons::YesNo, plat::MsgIcon::Question},
                                  pdf.toStdString()) == plat::MsgAnswer::Yes;
}

} // namespace

// The dialog's check runs between its Print button and accept(); the button
// leads straight to accept() instead, whose setup of the printer gives done()
// the name to check.
CPrintFileDialog::CPrintFileDialog(QPrinter& printer, QWidget* parent) : QPrintDialog(&printer, parent)
{
    for (QDialogButtonBox* buttons : findChildren<QDialogButtonBox*>()) {
        if (QObject::disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr)) {
            connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
            m_bChecksFiles = true;
        }
    }
    if (!m_bChecksFiles)
        setOption(QAbstractPrintDialog::PrintToFile, false);
}

void CPrintFileDialog::done(int result)
{
    if (result == Accepted && !MayPrintTo(*printer()))
        return;
    QPrintDialog::done(result);
}
