#include "model/doc.h"

#include "model/deviceenvironment.h"
#include "res/resourceids.h"

CDoc::CDoc(const CDeviceEnvironment& env, ExportToDevice exportToDevice)
    : m_env(env), m_exportToDevice(std::move(exportToDevice))
{
    m_pages.SetContext({&env, nullptr});
}

bool CDoc::OnNewDocument(const StartupLoad& load)
{
    m_pages.ResetPages(m_env.m_geometry);
    m_pages.MarkSaved();
    return load.startImport && load.initialized && load.startupDocument;
}

std::optional<CQuestion> CDoc::SaveModifiedQuestion()
{
    if (!m_pages.IsDocModified())
        return std::nullopt;
    // Without a device display there is nothing to transfer to; the page
    // file is the only place the drawing can go before it is dropped.
    const bool loaded = m_env.m_bDisplayLoaded;
    return CQuestion{loaded ? IDS_SAVE_DISPLAY_QUERY : IDS_SAVE_UNLOADED_QUERY, plat::MsgButtons::YesNoCancel,
                     plat::MsgIcon::Warning,
                     [this, loaded](plat::MsgAnswer answer) { return OnSaveModifiedAnswer(answer, loaded); }};
}

bool CDoc::OnSaveModifiedAnswer(plat::MsgAnswer answer, bool loaded)
{
    switch (answer) {
    case plat::MsgAnswer::Yes:
        if (loaded) {
            // The transfer clears the modified flag itself when the device took the display.
            return m_exportToDevice && m_exportToDevice();
        }
        if (!m_exportPageFile || !m_exportPageFile())
            return false;
        m_pages.MarkSaved();
        return true;
    case plat::MsgAnswer::No:
        m_pages.MarkSaved();
        return true;
    default:
        return false;
    }
}
