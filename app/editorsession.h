#pragma once
// One run of the editor on one device, without any window: the device
// environment, the data-object cache, the user character sets, the settings,
// the document with its pages and the symbol library with the text font's
// glyphs that page files carry. It loads a level's display from the device
// and transfers the document back; the main frame shows what it holds, and
// tests drive it alone, one or several in a process.
#include "devicelink/devicecodes.h"
#include "devicelink/deviceparts.h"
#include "devicelink/displayloader.h"
#include "gallery/symbollibrary.h"
#include "model/deviceenvironment.h"
#include "model/doc.h"
#include "model/docache.h"
#include "model/editorsettings.h"
#include "platform/monobitmap.h"

#include <memory>
#include <span>

class CEVProgressInfo;

class CEditorSession
{
  public:
    // language: the run's letter, 'a' to 'l', for the library's symbol texts.
    explicit CEditorSession(char language = 'b');
    CEditorSession(const CEditorSession&) = delete;
    CEditorSession& operator=(const CEditorSession&) = delete;

    // The parts the device services work on.
    CDeviceParts DeviceParts() { return {m_env, m_doCache, m_codes, m_doc, m_run}; }

    // The device environment from the host folder m_env.m_strExeDir names.
    bool ReadDeviceParameters(CEVProgressInfo& progress);
    // The display of level 1 or 3 into the document, or with -1 of the level
    // chosen last (at first the one the host names). A level that loads is
    // the chosen one from then on; one that does not changes nothing. After a
    // load the text font's glyphs are the device's fixed characters.
    CDisplayLoader::Outcome LoadDisplay(int level);
    // The level a load chose; -1 while the host's own level holds.
    int GetChosenLevel() const { return m_nChosenLevel; }

    // The document into the device parameter set: true when the device
    // holds what the document shows.
    bool ExportToDevice();
    bool OnExportToDevice();
    int ConvertGraphicsToCodes(bool bQuiet);

    // The device's fixed characters become the text font's glyphs.
    void BuildFontGlyphs();
    // The text font's glyphs (codes 32 to 159) that page files carry.
    std::span<const std::unique_ptr<plat::MonoBitmap>> FontGlyphs() { return m_library.FontBitmaps(); }

    CDeviceEnvironment m_env;
    CDOCache m_doCache;
    CDeviceCodes m_codes;
    CEditorSettings m_settings;
    CDoc m_doc;
    CSymbolLibrary m_library;
    CDeviceRun m_run;

  private:
    int m_nChosenLevel = -1;
};
