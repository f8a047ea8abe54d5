#pragma once
// Printing from either pane: the options chosen last stay for the next job,
// the file the last print of this run went to is offered again, and one job
// runs the options dialog, then the print dialog or the preview.
#include "editview/print/printjob.h"

#include <QString>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

class CViewPrint
{
  public:
    // source makes what one job prints; offerDevicePicture tells whether the
    // options may print the device picture. The dialogs belong to parent.
    CViewPrint(QWidget& parent, std::function<PrintSource()> source,
               std::function<bool()> offerDevicePicture);

    const PrintChoices& Choices() const { return m_printChoices; }
    void SetChoices(const PrintChoices& choices) { m_printChoices = choices; }
    // Runs the modal dialogs of printing; empty: exec(). Tests answer them here.
    void SetDialogRunner(std::function<int(QDialog&)> run) { m_runPrintDialog = std::move(run); }

    // The options dialog; false when cancelled, which ends the job.
    bool OnPreparePrinting();
    // Prints one job of the current choices onto the printer; its sheet count.
    int PrintTo(QPrinter& printer);
    void OnFilePrint();
    void OnFilePrintPreview();

  private:
    int RunPrintDialog(QDialog& dialog);

    QWidget& m_parent;
    std::function<PrintSource()> m_source;
    std::function<bool()> m_offerDevicePicture;
    PrintChoices m_printChoices;
    // Empty after a print to a printer.
    QString m_printFile;
    std::function<int(QDialog&)> m_runPrintDialog;
};
