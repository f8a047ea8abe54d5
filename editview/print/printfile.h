#pragma once
// A print to a file is written as every file of the program is: the PDF is
// made in memory and written whole beside the chosen name, then put in place;
// a name the program's writer would refuse is refused with the reason before
// any sheet is made, and nothing at the name is opened.
#include "platform/files.h"

#include <QString>

class CPrintJob;
class QPrinter;

// Says that the printout (on paper when pdf is empty) was not made, and why;
// a file by its whole path, as one name may stand in many folders.
void ReportPrintFailure(const QString& pdf, const plat::WriteResult& result);

// Why a print to pdf would be refused; success when it may go there.
plat::WriteResult CheckPrintFile(const QString& pdf);

// Prints the job into the PDF file pdf, laid out as printer lays out its
// sheets; the number of sheets, 0 when the file was not written (then said
// why, and whatever stood at pdf is as it was).
int PrintToFile(CPrintJob& job, const QPrinter& printer, const QString& pdf);
