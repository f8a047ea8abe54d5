#pragma once
// Writing a page's objects into the display list of the device parameter
// set: each object becomes a position record (its top-left cell) followed by
// the object record of its kind, made at the list's current child index.
#include <vector>

class CDisplayPage;
class CSpareRecords;
class CPListWHead;
class CQuObject;

namespace objwriter {

// The page's objects from index 2 in the order the device takes its data and
// symbol objects: the first one with the start flag, then the others in
// page order. Objects of every kind are listed; the writer skips the ones
// that are no data or symbol objects.
std::vector<int> ObjectOrder(const CDisplayPage& page);

struct CellSize
{
    int width = 8;
    int height = 8;
};

// Why the device cannot take a data or symbol object.
enum class Refusal {
    None,
    UnknownKind,  // a kind the device does not know
    NoCells,      // a symbol without a whole cell
    TooManyCells, // a symbol of more than kMaxSymbolCells cells
};
Refusal CheckDataObject(const CQuObject& object, CellSize cells);

// Appends the record pair of a data or symbol object at child and advances
// child past it; the records take over spares where they can. Nothing is
// added for an object that CheckDataObject refuses, and the refusal returned.
Refusal WriteDataObject(CPListWHead& list, int& child, const CQuObject& object, CellSize cells,
                        CSpareRecords& spares);

// Tells the user why the object on page (counted from 0) was not written.
void ReportRefusal(Refusal refusal, const CQuObject& object, CellSize cells, int page);

// Appends the position record of an object at child and advances child.
void WritePosition(CPListWHead& list, int& child, const CQuObject& object, CellSize cells, int columnShift,
                   CSpareRecords& spares);

} // namespace objwriter
