// The main frame's core: construction, destruction and its two predicates.
#include "app/mainframe.h"

#include "app/displayeditorapp.h"
#include "app/stringconstants.h"
#include "devicelink/usercharset.h"
#include "hostapi/evchardeftable.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>

namespace {

struct DOPlaceholder
{
    const char* text;
    std::uint32_t handle;
    std::uint32_t address;
};

// Characters of the ANSI code page that the device keeps under codes of its own.
constexpr std::uint8_t kNationalChars[][2] = {
    {0xC4, 0x80}, {0xD6, 0x81}, {0xDC, 0x82}, {0xDF, 0x83}, {0xE4, 0x84}, {0xF6, 0x85}, {0xFC, 0x86},
};

} // namespace

CMainFrame::CMainFrame()
{
    theApp.m_pMainFrame = this;
    m_strBlanks = csBlanks50;
    AddDOPlaceholders();
    FillNationalChars();
    ReadWorkArea();
    // The language bundle, the configuration file and the registry settings
    // follow here, in that order; without the bundle nothing after it runs.
    if (m_hResourceDll != nullptr)
        ReadDeviceParameters();
    // The fonts follow here.
}

CMainFrame::~CMainFrame()
{
    if (theApp.m_pMainFrame == this)
        theApp.m_pMainFrame = nullptr;
}

// Links made before the device's data-object list is first read point at these two.
void CMainFrame::AddDOPlaceholders()
{
    const DOPlaceholder placeholders[] = {{csPlaceholderA, 100, 10}, {csPlaceholderB, 101, 11}};
    for (const DOPlaceholder& entry : placeholders) {
        m_arrDOTexts.insert(m_arrDOTexts.end(), 3, entry.text);
        m_arrDOHObj.push_back(entry.handle);
        m_arrDOObjAdr.push_back(entry.address);
        m_arrDOInfoArt.push_back(1);
        m_arrDOInfoType.push_back(1);
    }
}

// The table ends with a zero pair; the rest of it stays zero.
void CMainFrame::FillNationalChars()
{
    int i = 0;
    for (const auto& pair : kNationalChars) {
        m_abNationalChars[i][0] = pair[0];
        m_abNationalChars[i][1] = pair[1];
        ++i;
    }
    m_abNationalChars[i][0] = 0;
    m_abNationalChars[i][1] = 0;
}

void CMainFrame::ReadWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    m_cxWorkArea = area.width();
    m_cyWorkArea = area.height();
}

bool CMainFrame::IsBmlGallerySelected() const
{
    return m_strSelGallery.starts_with(csBml);
}

bool CMainFrame::IsDevBitmapShown() const
{
    return m_bShowDevBitmap && m_nDisplayZoom == 1;
}
