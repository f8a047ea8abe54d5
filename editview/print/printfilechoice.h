#pragma once
// The print dialog's own check of the file it prints to opens that file for
// writing, which blocks for good on a FIFO and writes through a link. This
// dialog checks the name it was given when it is accepted, with the
// program's check: nothing at the name is opened, a name the print would
// refuse is refused with the whole path and the reason while the dialog
// stays open, and a file there is replaced only when the user says so.
#include <QPrintDialog>

class QPrinter;
class QWidget;

class CPrintFileDialog : public QPrintDialog
{
  public:
    CPrintFileDialog(QPrinter& printer, QWidget* parent);

    // Whether the Print button was taken from the dialog's own check. When it
    // could not be, the dialog offers no file to print to.
    bool ChecksFiles() const { return m_bChecksFiles; }

  protected:
    void done(int result) override;

  private:
    bool m_bChecksFiles = false;
};
