/*
 * Ties the session's parts together and runs device work through short-lived services built over
 * the same members, so a load, a conversion and an export share one document and environment.
 */
#include "app/editorsession.h"

#include "devicelink/charpattern_glyphs.h"
#include "devicelink/codeconverter.h"
#include "devicelink/deviceenvreader.h"
#include "devicelink/displaytransfer.h"

// The callback captures this, and m_env is declared before m_doc, so it exists when m_doc is
// built.
CEditorSession::CEditorSession(char language)
    : m_doc(m_env, [this] { return ExportToDevice(); }), m_library(m_settings, language)
{
    m_doc.GetPages().SetContext({&m_env, &m_settings});
    m_library.SetEnvironment(&m_env);
}

bool CEditorSession::ReadDeviceParameters(CEVProgressInfo& progress)
{
    return ::ReadDeviceParameters(m_env, m_run, progress, m_nChosenLevel);
}

CDisplayLoader::Outcome CEditorSession::LoadDisplay(int level)
{
    // After a load of level 3, -1 gives 3 again; before any load it stays -1.
    const int chosen = level != -1 ? level : m_nChosenLevel;
    CDisplayLoader::Outcome outcome = CDisplayLoader(DeviceParts()).LoadDisplay(chosen);
    // Level and glyphs change only on success, so a failed load keeps the earlier choice.
    if (outcome.result == CDisplayLoader::Result::Loaded) {
        m_nChosenLevel = chosen;
        BuildFontGlyphs();
    }
    return outcome;
}

void CEditorSession::BuildFontGlyphs()
{
    m_library.SetFontBitmaps(MakeFontGlyphs(m_env.m_abCharPatterns, m_env.m_abNationalChars));
}

bool CEditorSession::ExportToDevice()
{
    return CDisplayTransfer(DeviceParts()).ExportToDevice();
}

bool CEditorSession::OnExportToDevice()
{
    return CDisplayTransfer(DeviceParts()).OnExportToDevice();
}

int CEditorSession::ConvertGraphicsToCodes(bool bQuiet)
{
    return CCodeConverter(DeviceParts()).ConvertGraphicsToCodes(bQuiet);
}
