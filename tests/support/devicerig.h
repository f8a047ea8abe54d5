/*
 * Adds to the model fixture a set of character codes and a run state, and forwards short calls to
 * the loader, transfer, link and converter classes. Each such call builds a new service object
 * from Parts(), so what one step leaves for the next has to lie in the fixture's members, not in
 * the service. Queries on the object cache, the page list and the character patterns skip the
 * services and read those members directly.
 */
#pragma once
// The model of one test with the device's user character sets and the
// device services over it, called by the
// names the main frame gives them, so a test drives the loader, the
// transfer and the link checks as the editor does, without a window.
#include "devicelink/charpattern.h"
#include "devicelink/codeconverter.h"
#include "devicelink/devicecodes.h"
#include "devicelink/deviceenvreader.h"
#include "devicelink/deviceparts.h"
#include "devicelink/displayloader.h"
#include "devicelink/displaytransfer.h"
#include "devicelink/dolinks.h"
#include "hostapi/evprogressinfo.h"
#include "model/placement.h"
#include "tests/support/modelfixture.h"

namespace detest {

class DeviceRig : public ModelFixture
{
  public:
    explicit DeviceRig(const DisplayGeometry& geometry = kTestGeometry) : ModelFixture(geometry)
    {
        // The lambda keeps this rig's address, so the hook must not be called once the rig is
        // gone, and a copy of the rig would still export through the first one.
        exportToDevice = [this] { return ExportToDevice(); };
    }

    CDeviceParts Parts() { return {m_env, m_doCache, m_codes, m_doc, m_run}; }
    CDisplayLoader Loader() { return CDisplayLoader(Parts()); }
    CDisplayTransfer Transfer() { return CDisplayTransfer(Parts()); }
    CDOLinks Links() { return CDOLinks(Parts()); }
    CCodeConverter Converter() { return CCodeConverter(Parts()); }

    bool ReadDeviceParameters(int level = -1)
    {
        CEVProgressInfo progress;
        // The leading :: is needed: inside the class the method's own name hides the free function
        // of the same name.
        return ::ReadDeviceParameters(m_env, m_run, progress, level);
    }
    CDisplayLoader::Outcome LoadDisplay(int level = -1) { return Loader().LoadDisplay(level); }
    bool ExportToDevice() { return Transfer().ExportToDevice(); }
    bool OnExportToDevice() { return Transfer().OnExportToDevice(); }
    bool OnUpdateExportToDevice() { return Transfer().OnUpdateExportToDevice(); }
    bool ReadDOList() { return Links().ReadDOList(); }
    bool UpdateLinks() { return Links().UpdateLinks(); }
    int ConvertGraphicsToCodes(bool bQuiet) { return Converter().ConvertGraphicsToCodes(bQuiet); }
    std::string GetLinkText(std::uint32_t address) const { return m_doCache.GetLinkText(address); }
    std::uint32_t FindDisplayTypes(std::uint32_t address) const
    {
        return m_doCache.FindDisplayTypes(address);
    }
    int FindDOIndex(std::uint32_t address) const { return m_doCache.FindDOIndex(address); }
    bool IsObjectCompatible(unsigned infoArt, unsigned infoType, const CQuObject* object) const
    {
        // The cell size is read from the environment at each call, so a test that changes the
        // geometry gets its answer for the new size.
        return CDOCache::IsObjectCompatible(infoArt, infoType, object, m_env.m_geometry.charWidth,
                                            m_env.m_geometry.charHeight);
    }
    bool HasCompatibleDO(const CQuObject* object) const
    {
        return m_doCache.HasCompatibleDO(object, m_env.m_geometry.charWidth, m_env.m_geometry.charHeight);
    }
    bool IsRectFreeOnPage(plat::Rect rect, int page, const std::vector<std::uint32_t>* indexes) const
    {
        return ::IsRectFreeOnPage(m_doc.GetPages(), {m_env.m_geometry.width, m_env.m_geometry.height}, rect,
                                  page, indexes);
    }
    std::unique_ptr<plat::MonoBitmap> CreateGlyphBitmap(int code) const
    {
        // The code indexes the pattern table directly, so a negative one or one equal to the
        // table's length gives null instead of a read outside it.
        if (code < 0 || code >= static_cast<int>(std::size(m_env.m_abCharPatterns)))
            return nullptr;
        return CreatePatternBitmap(m_env.m_abCharPatterns[code]);
    }
    CUserCharSet* FindUserCharSet(int setNumber) const { return m_codes.FindUserCharSet(setNumber); }
    std::unique_ptr<plat::MonoBitmap> RenderText(const std::string& text)
    {
        return Loader().RenderText(text);
    }

    CDeviceCodes m_codes;
    CDeviceRun m_run;
};

} // namespace detest
