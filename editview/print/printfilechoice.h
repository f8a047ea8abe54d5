#pragma once
// The print dialog's own check of the file it prints to opens that file for
// writing, which blocks for good on a FIFO and writes through a link. The
// dialog takes the program's check instead: nothing at the name is opened, a
// name the print would refuse is refused with the reason while the dialog
// stays open, and a file there is replaced only when the user says so.
class QPrintDialog;

void CheckPrintFileOnAccept(QPrintDialog& dialog);
