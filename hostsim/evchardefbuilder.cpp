// Builds the glyph table: every glyph of the catalog's file becomes a bitmap
// of the device's text cell (CW x 2 CH, twice as wide for a double-byte
// character), the glyph at its top-left, cut or padded white to fit.
#include "hostapi/evchardefbuilder.h"

#include "hostapi/displayrecords.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/evprogressinfo.h"
#include "hostapi/parset.h"
#include "hostsim/chardeffile.h"
#include "hostsim/hostfolder.h"

#include <algorithm>

namespace {

// Cells outside this range are not a device's; the builder falls back to 8 x 8.
constexpr int kMaxCellSide = 64;
constexpr int kGlyphsPerUpdate = 16;

plat::Size CellSize(const CPSet* set)
{
    auto* geometry =
        set ? dynamic_cast<CBP_DisplayGeometry*>(set->GetPSidStruc(parid::SidGeometry)) : nullptr;
    if (!geometry)
        return {8, 8};
    const int cw = geometry->GetCharWidth();
    const int ch = geometry->GetCharHeight();
    if (cw < 1 || ch < 1 || cw > kMaxCellSide || ch > kMaxCellSide)
        return {8, 8};
    return {cw, ch};
}

plat::MonoBitmap MakeGlyph(const std::vector<std::uint8_t>& bits, int glyphWidth, int width, int height)
{
    plat::MonoBitmap bitmap(width, height);
    const int bytesPerRow = glyphWidth / 8;
    const int rows = std::min(height, hostsim::kGlyphHeight);
    const int columns = std::min(width, glyphWidth);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t byte = bits[static_cast<std::size_t>(y) * bytesPerRow + x / 8];
            if (byte & (0x80 >> (x % 8)))
                bitmap.SetPixel(x, y, false);
        }
    return bitmap;
}

} // namespace

CEVCharDefBuilder::CEVCharDefBuilder(const std::string& catalogDir, const CPSet* set,
                                     CEVProgressInfo& progress)
    : m_strCatalogDir(catalogDir), m_pSet(set), m_progress(progress)
{
}

bool CEVCharDefBuilder::Build(CEVCharDefTable& table)
{
    m_progress.Start();
    auto data = hostsim::ReadHostFile(std::filesystem::path(m_strCatalogDir) / hostsim::kCharDefFile,
                                      hostsim::kMaxCharDefBytes);
    hostsim::CharDefs defs;
    std::string error;
    if (!data || !hostsim::ParseCharDefs(*data, defs, error))
        return false;

    const plat::Size cell = CellSize(m_pSet);
    struct Pass
    {
        const std::map<std::uint32_t, std::vector<std::uint8_t>>* glyphs;
        int glyphWidth;
        int cellWidth;
    };
    const Pass passes[] = {{&defs.narrow, hostsim::kGlyphWidth, cell.cx},
                           {&defs.wide, hostsim::kWideGlyphWidth, 2 * cell.cx}};
    for (const Pass& pass : passes) {
        m_progress.UpdateNow(false);
        int done = 0;
        for (const auto& [code, bits] : *pass.glyphs) {
            table.SetGlyph(code, MakeGlyph(bits, pass.glyphWidth, pass.cellWidth, 2 * cell.cy));
            if (++done % kGlyphsPerUpdate == 0)
                m_progress.UpdateIfDue(true);
        }
    }
    return true;
}
