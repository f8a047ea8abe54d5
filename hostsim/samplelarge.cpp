#include "hostsim/samplelarge.h"

#include "hostapi/dorecords.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace hostsim {

namespace {

// Set 200 holds at most 255 patterns: code 255 would be stored as 256.
constexpr int kPatterns = 255;

// std::mt19937 gives the same numbers everywhere, so the sample is the same on
// every machine; only its raw output is used (the distributions are not fixed).
void FillPatterns(SamplePatterns& set200)
{
    std::mt19937 random(200);
    while (static_cast<int>(set200.Patterns().size()) < kPatterns) {
        Pattern tile;
        for (auto& row : tile)
            row = static_cast<std::uint8_t>(random() >> 24);
        set200.CodeOf(tile);
    }
}

std::vector<int> PageCodes(const plat::DisplayGeometry& g, int page)
{
    std::mt19937 random(static_cast<unsigned>(1000 + page));
    std::vector<int> codes(static_cast<std::size_t>(g.Columns() * g.Rows()), 0);
    const int first = g.Columns() * (g.titleHeight / g.charHeight);
    for (std::size_t i = static_cast<std::size_t>(first); i < codes.size(); ++i)
        codes[i] = static_cast<int>(random() % kPatterns);
    return codes;
}

} // namespace

void BuildLargeLevel1(CPSet& set, const plat::DisplayGeometry& g, SamplePatterns& set200,
                      const SymbolCodes& symbols, int pages)
{
    FillPatterns(set200);
    SampleDisplay display(set, g, 1, {parid::DirTitles, 1}, {parid::DirSubtitles, 1});
    for (int page = 0; page < std::min(pages, kLargePages); ++page) {
        display.AddPage(PageCodes(g, page));
        display.AddSymbol(2, 2, 2, 2, 0x0102, symbols.lamp);
        display.AddObject<CBP_DOMdText>(6, 2, 0x0101);
        display.AddObject<CBP_DOWert>(16, 2, 0x0301);
        display.AddSymbol(2 + page % 20, 6, 1, 1, 0x0205, symbols.indicator);
        const tTextRef text{parid::DirStaticTexts, static_cast<std::uint16_t>(100 + page)};
        char label[16];
        std::snprintf(label, sizeof label, "PAGE %02d", page + 1);
        set.SetUniText(text, std::u16string(label, label + std::char_traits<char>::length(label)));
        display.AddText(20, 2, text);
    }
}

} // namespace hostsim
