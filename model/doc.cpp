#include "model/doc.h"

#include "model/deviceenvironment.h"
#include "platform/messageservice.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

CDoc::CDoc(const CDeviceEnvironment& env, ExportToDevice exportToDevice)
    : m_env(env), m_exportToDevice(std::move(exportToDevice))
{
}

bool CDoc::SaveModified()
{
    if (!m_pages.m_bDocModified)
        return true;
    if (!m_env.m_bDisplayLoaded) {
        m_pages.m_bDocModified = false;
        return true;
    }
    switch (
        plat::MessageBoxId(IDS_SAVE_DISPLAY_QUERY, plat::MsgButtons::YesNoCancel, plat::MsgIcon::Warning)) {
    case plat::MsgAnswer::Yes:
        // The transfer clears the modified flag itself when the device took the display.
        return m_exportToDevice && m_exportToDevice();
    case plat::MsgAnswer::No:
        m_pages.m_bDocModified = false;
        return true;
    default:
        return false;
    }
}
