// Builds the glyph table from the catalog's file, sized to the cell of the
// parameter set's geometry.
#include "hostapi/evchardefbuilder.h"

#include "hostapi/displayrecords.h"
#include "hostapi/evprogressinfo.h"
#include "hostapi/parset.h"
#include "hostsim/chardefglyphs.h"
#include "hostsim/hostfolder.h"

namespace {

// Without a set or a geometry record, 0 by 0 is passed on and CharCell settles the size.
plat::Size CellSize(const CPSet* set)
{
    auto* geometry =
        set ? dynamic_cast<CBP_DisplayGeometry*>(set->GetPSidStruc(parid::SidGeometry)) : nullptr;
    if (!geometry)
        return hostsim::CharCell(0, 0);
    return hostsim::CharCell(geometry->GetCharWidth(), geometry->GetCharHeight());
}

} // namespace

CEVCharDefBuilder::CEVCharDefBuilder(const std::string& catalogDir, const CPSet* set,
                                     CEVProgressInfo& progress)
    : m_strCatalogDir(catalogDir), m_pSet(set), m_progress(progress)
{
}

// A catalog file that cannot be read gives false without damage; a malformed one also records its
// name and the fault.
bool CEVCharDefBuilder::Build(CEVCharDefTable& table)
{
    // Started ahead of the reading, so the time for the file counts as well.
    m_progress.Start();
    m_damage = {};
    auto data = hostsim::ReadHostFile(std::filesystem::path(m_strCatalogDir) / hostsim::kCharDefFile,
                                      hostsim::kMaxCharDefBytes);
    hostsim::CharDefs defs;
    std::string error;
    if (!data)
        return false;
    // Parsing goes into the local defs, and table is filled only after it succeeds, so a failure
    // leaves the caller's table as it was.
    if (!hostsim::ParseCharDefs(*data, defs, error)) {
        m_damage = {hostsim::kCharDefFile, error};
        return false;
    }
    hostsim::FillCharDefTable(defs, CellSize(m_pSet), table, m_progress);
    return true;
}
