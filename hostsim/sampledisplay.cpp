/*
 * Appends one display list to a parent node, record by record in the order of the calls. The
 * constructor adds the list and its head; each page must then start with AddPage, followed by its
 * objects and texts. The list sits in the parent's tree and is held here by a plain pointer, so
 * this object must not be used once the list is gone.
 */
#include "hostsim/sampledisplay.h"

#include "hostapi/displayrecords.h"

namespace hostsim {

SampleDisplay::SampleDisplay(CPObj& parent, const plat::DisplayGeometry& geometry, int level, tTextRef title,
                             tTextRef subtitle)
    : m_pList(parent.AppendNew<CPListWHead>()), m_geometry(geometry)
{
    m_pList->SetLabel("display" + std::to_string(level));
    auto* head = m_pList->AppendNew<CBP_DisplayHead>();
    head->SetLevel(level);
    head->SetTitle(title);
    head->SetSubtitle(subtitle);
}

void SampleDisplay::AddPage(const std::vector<int>& codes)
{
    const int columns = m_geometry.Columns();
    const int titleRows = m_geometry.titleHeight / m_geometry.charHeight;
    // Each title row is stored as a lone 0, an empty row, so later rows keep their place. A title
    // of 16 pixels with cells of 8 gives two.
    std::vector<int> runs(static_cast<std::size_t>(titleRows), 0);
    for (int row = titleRows; row <= m_geometry.Rows() - 2; ++row) {
        // Stays at -1 for a row of zeros, which then stores its end mark only.
        int last = -1;
        for (int c = 0; c < columns; ++c)
            if (codes[static_cast<std::size_t>(row) * columns + c] != 0)
                last = c;
        // A 0 ends a row, so codes are stored one higher: cells 5 0 7 0 0 become 6 1 8 0.
        for (int c = 0; c <= last; ++c)
            runs.push_back(codes[static_cast<std::size_t>(row) * columns + c] + 1);
        runs.push_back(0);
    }
    m_pList->AppendNew<CBP_Background>()->SetRuns(runs);
}

void SampleDisplay::AddPosition(int column, int row)
{
    auto* position = m_pList->AppendNew<CBP_Position>();
    position->SetColumn(column);
    position->SetRow(row);
}

CBP_AnimatedSymbol* SampleDisplay::AddSymbol(int column, int row, int width, int height, int link,
                                             const std::array<std::vector<int>, 4>& states)
{
    auto* symbol = AddObject<CBP_AnimatedSymbol>(column, row, link);
    symbol->SetWidth(width);
    symbol->SetHeight(height);
    // Must come before the loop, which fills states 0 to 3.
    symbol->SetStateCount(4);
    for (int k = 0; k < 4; ++k) {
        std::vector<int> stored;
        // Stored one higher, as in the background.
        for (int code : states[static_cast<std::size_t>(k)])
            stored.push_back(code + 1);
        symbol->GetState(k)->SetCodes(stored);
    }
    return symbol;
}

void SampleDisplay::AddText(int column, int row, tTextRef text)
{
    AddPosition(column, row);
    m_pList->AppendNew<CBP_StaticText>()->SetTextRef(text);
}

} // namespace hostsim
