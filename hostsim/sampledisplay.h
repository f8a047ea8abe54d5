#pragma once
// Writes one display list of the sample the way the editor's transfer lays it
// out: the head, then per page the background record and the position/object
// pairs.
#include "hostapi/dorecords.h"
#include "hostapi/parnode.h"
#include "platform/displaygeometry.h"

#include <array>
#include <vector>

namespace hostsim {

// The sample device's display: 240 x 64 pixels of 8 x 8 cells, a title band
// of 16 and a footer value of 32: half of it is the bottom line's height, two
// cells, as tall as the text drawn in it.
inline constexpr plat::DisplayGeometry kSampleGeometry{240, 64, 8, 8, 16, 32};

class SampleDisplay
{
  public:
    SampleDisplay(CPObj& parent, const plat::DisplayGeometry& geometry, int level, tTextRef title,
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
    plat::DisplayGeometry m_geometry;
};

} // namespace hostsim
