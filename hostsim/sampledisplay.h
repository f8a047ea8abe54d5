#pragma once
// Writes one display list of the sample the way the editor's transfer lays it
// out: the head, then per page the background record and the position/object
// pairs.
#include "hostapi/dorecords.h"
#include "hostapi/parnode.h"

#include <array>
#include <vector>

namespace hostsim {

struct SampleGeometry
{
    int width = 240;
    int height = 64;
    int cellWidth = 8;
    int cellHeight = 8;
    int title = 16;
    // Half the footer value is the bottom line's height: two cells, as tall
    // as the text drawn in it.
    int footer = 32;
    int Columns() const { return width / cellWidth; }
    int Rows() const { return height / cellHeight; }
};

class SampleDisplay
{
  public:
    SampleDisplay(CPObj& parent, const SampleGeometry& geometry, int level, tTextRef title,
                  tTextRef subtitle);

    // A page whose background shows these cell codes (columns x rows, row by
    // row); the title band's rows and the last row are not stored.
    void AddPage(const std::vector<int>& codes);

    // A data object record after its position record.
    template <class T> T* AddObject(int column, int row, int link)
    {
        AddPosition(column, row);
        T* record = m_pList->AppendNew<T>();
        record->SetLink(link);
        return record;
    }
    // A symbol of width x height cells with four states of cell codes.
    CBP_AnimatedSymbol* AddSymbol(int column, int row, int width, int height, int link,
                                  const std::array<std::vector<int>, 4>& states);
    void AddText(int column, int row, tTextRef text);

  private:
    void AddPosition(int column, int row);

    CPListWHead* m_pList;
    SampleGeometry m_geometry;
};

} // namespace hostsim
