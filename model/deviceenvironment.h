#pragma once
// What the run knows of the device: where its parameter file lies, the
// operating level, the display geometry, the device's character table and
// its fixed and national characters. Read at start and by every display load.
#include "platform/displaygeometry.h"
#include "platform/monobitmap.h"

#include <cstdint>
#include <memory>
#include <string>

class CEVCharDefTable;

class CDeviceEnvironment
{
  public:
    // The only cell size the device's character sets and the display load know.
    static constexpr int kDeviceCellSize = 8;

    CDeviceEnvironment();
    ~CDeviceEnvironment();
    CDeviceEnvironment(const CDeviceEnvironment&) = delete;
    CDeviceEnvironment& operator=(const CDeviceEnvironment&) = delete;

    bool HasDeviceCells() const
    {
        return m_geometry.charWidth == kDeviceCellSize && m_geometry.charHeight == kDeviceCellSize;
    }

    // The program folder: every host call is made for it.
    std::string m_strExeDir;
    bool m_bDisplayLoaded = false;
    std::string m_strParFilePath;
    int m_nParFileFormat = 0;
    int m_nOperatingLevel = 0;
    std::string m_strCatalogDir;

    // The display geometry in pixels, and the one the document was made for.
    plat::DisplayGeometry m_geometry{0, 0, kDeviceCellSize, kDeviceCellSize, 0, 0};
    plat::DisplayGeometry m_docGeometry;
    void KeepAsDocumentGeometry() { m_docGeometry = m_geometry; }

    // Version of the page or template file being read.
    int m_nFileVersion = 0;

    // ANSI characters the device keeps under codes of its own; ends with a zero pair.
    std::uint8_t m_abNationalChars[256][2] = {};
    // The device's fixed font, one 8-row pattern per code.
    std::uint8_t m_abCharPatterns[256][8] = {};
    plat::MonoBitmap m_bmpCell{8, 8};
    std::unique_ptr<CEVCharDefTable> m_pCharDefTable;

  private:
    void FillNationalChars();
};
