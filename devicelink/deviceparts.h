#pragma once
// The parts of the run that the device services work on: the device
// environment, the data-object cache, the user character sets, the document
// with its pages and what the run keeps between device operations. The main frame owns them; tests make their
// own.
#include "devicelink/devicecodes.h"
#include "devicelink/devicerun.h"
#include "hostapi/evchardeftable.h"
#include "model/deviceenvironment.h"
#include "model/doc.h"
#include "model/docache.h"
#include "model/pagelist.h"
#include "model/placement.h"
#include "model/textrenderer.h"

struct CDeviceParts
{
    CDeviceEnvironment& env;
    CDOCache& doCache;
    CDeviceCodes& codes;
    CDoc& doc;
    CDeviceRun& run;

    CPageList& Pages() const { return doc.GetPages(); }
};

// The base of the device services: the parts under the names their code
// uses, open to the steps of each service that live in helper functions.
class CDeviceService
{
  public:
    explicit CDeviceService(const CDeviceParts& parts)
        : m_parts(parts), m_env(parts.env), m_dos(parts.doCache), m_codes(parts.codes), m_pages(parts.Pages())
    {
    }

    // A device text in the device's own glyphs; null when no bitmap can be made.
    std::unique_ptr<plat::MonoBitmap> RenderText(const std::string& text) const
    {
        return RenderDeviceText(m_env, text);
    }
    bool IsRectFreeOnPage(plat::Rect rect, int page, const std::vector<std::uint32_t>* indexes) const
    {
        return ::IsRectFreeOnPage(m_pages, {m_env.m_geometry.width, m_env.m_geometry.height}, rect, page,
                                  indexes);
    }

    CDeviceParts m_parts;
    CDeviceEnvironment& m_env;
    CDOCache& m_dos;
    CDeviceCodes& m_codes;
    CPageList& m_pages;
};
