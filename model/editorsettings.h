#pragma once
// The editor's settings: what the configuration file beside the program sets,
// and what the settings store keeps from one run to the next. Read at start,
// written at the end; the views read them while they draw.
#include "platform/geometry.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A colour as the configuration file writes it: 0x00BBGGRR.
using COLORREF = std::uint32_t;

// Placement of the main window, stored as ten numbers under "WindowPos".
struct WindowPlacement
{
    unsigned flags = 0;
    unsigned showCmd = 0;
    plat::Point ptMinPosition{-1, -1};
    plat::Point ptMaxPosition{-1, -1};
    plat::Rect rcNormalPosition;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// What the configuration file beside the program sets; its reader fills this.
struct CConfigFileSettings
{
    std::string m_strDataDir;
    std::string m_strTemplatesDir;
    bool m_bStartImport = false;
    bool m_bAutoCluster = false;
    bool m_bShowDevBitmap = false;
    std::string m_strDevBitmapName;
    plat::Point m_ptDevBitmapOffset{4, 4};
    COLORREF m_crDisplayColor = 0xC0C0C0;
    COLORREF m_crBackgroundColor = 0x808000;
    COLORREF m_crActiveColor = 0x4080FF;
    int m_nUndoLevels = 20;
    bool m_bShowCursors = true;
    bool m_bFlatToolbars = false;
    bool m_bShowActivePane = false;
    bool m_bAutoInsertText = false;
};

// What the settings store keeps from one run to the next; its reader and
// writer take this.
struct CStoredSettings
{
    int m_nRegVersion = 1;
    WindowPlacement m_wpWindow;
    int m_nGalWidth = 0;
    bool m_bToolTips = true;
    bool m_bShowObj = true;
    std::string m_strDefFont;
    int m_nLineWidth = 1;
    int m_nBrushSize = 2;
    int m_nSymMagMin = 40;
    int m_nSymMagMax = 80;
    bool m_bSymMagText = true;
    std::string m_strSelGallery;
    bool m_bGalByName = true;
    bool m_bGalAscending = true;
    bool m_bGalMagnify = false;
    int m_nLayoutTool = 0;
    int m_nDisplayZoom = 2;
    bool m_bDisplayGrid = true;
    int m_nSymbolTool = 1;
    int m_nSymbolZoom = 10;
    bool m_bSymbolGrid = true;
    std::string m_strSelDynGallery;

    friend bool operator==(const CStoredSettings&, const CStoredSettings&) = default;
};

struct CEditorSettings : CConfigFileSettings, CStoredSettings
{
    // The device picture stands in for the display frame at zoom 1 only.
    bool IsDevBitmapShown() const { return m_bShowDevBitmap && m_nDisplayZoom == 1; }
    bool IsBmlGallerySelected() const;

    // Defaults from the language bundle's strings.
    std::string m_strDefFontDefault;
    std::string m_strSelGalleryDefault;
    std::string m_strSpecialGallery;
    std::string m_strSpecialGallery2;
    std::vector<std::string> m_arrObjectKindNames;
    std::vector<std::uint32_t> m_arrObjectKinds;
    // The language bundle's icons of the data-object kinds by bitmap id, for
    // a data folder without icon files.
    std::map<int, QImage> m_kindIconPictures;

    // A run value the store does not keep.
    bool m_bMultiPage = true;
};
