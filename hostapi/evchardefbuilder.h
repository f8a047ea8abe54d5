#pragma once
// Builds the character definition table from the catalog folder's glyphs,
// sized to the cell of the parameter set's geometry.
#include "hostapi/hostfiledamage.h"

#include <string>

class CEVCharDefTable;
class CEVProgressInfo;
class CPSet;

class CEVCharDefBuilder
{
  public:
    CEVCharDefBuilder(const std::string& catalogDir, const CPSet* set, CEVProgressInfo& progress);
    // Fills table; false when the glyph file cannot be read (the table is then
    // left as it was).
    bool Build(CEVCharDefTable& table);

    // Set when the glyph file is there but could not be used.
    const HostFileDamage& GetDamage() const { return m_damage; }

  private:
    HostFileDamage m_damage;
    std::string m_strCatalogDir;
    const CPSet* m_pSet;
    CEVProgressInfo& m_progress;
};
