#pragma once
// The program's main window and the holder of everything global to a run.
// Every subsystem reads and writes these members directly through
// theApp.m_pMainFrame; the frame's other units add the window parts.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QFont>
#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CEVCharDefTable;
class CFlatToolBar;
class CPListWHead;
class CPSet;
class CQuObject;
class CUserCharSet;
class CViewEdit;
class CViewGallery;
class QLibrary;
class QSplitter;
class QStatusBar;
class UniTextNumbers;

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
};

// A picture in screen colours with the palette built from its colour table.
struct ColourPicture
{
    QImage image;
    std::vector<QRgb> palette;
};

class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    bool IsBmlGallerySelected() const;
    bool IsDevBitmapShown() const;

    // The host command link. The frame's own messages keep their numbers;
    // PostFrameMessage queues one for the event loop.
    static constexpr unsigned WM_HOST_CLOSE = 0x465;
    static constexpr unsigned WM_SELECT_DISPLAY1 = 0x7D5;
    static constexpr unsigned WM_SELECT_DISPLAY3 = 0x80F;
    void PostFrameMessage(unsigned message);
    void BringToFront();
    void OnHostClose();

    // Bitmap and ".bmp" file services. A null result reports failure.
    std::unique_ptr<plat::MonoBitmap> CreateBlankBitmap(int width, int height) const;
    std::unique_ptr<plat::MonoBitmap> CopyMonoBitmap(const plat::MonoBitmap* source) const;
    std::unique_ptr<plat::MonoBitmap> LoadBmpFile(const std::string& path) const;
    // The colour form: 1, 4 or 8 bits per pixel, palette = file colours + 6 fixed entries.
    std::unique_ptr<ColourPicture> LoadBmpFile(const std::string& path, bool withPalette) const;
    static bool IsValidDibHeader(const std::uint8_t* header, std::uint64_t bytesAfterFileHeader);
    bool SaveMonoBmpFile(const std::string& path, const plat::MonoBitmap* bitmap) const;

    // Object placement tests.
    static bool IsSymbolObject(const CQuObject* object, bool includeStateTexts);
    bool IsRectFree(plat::Rect rect, const std::vector<std::uint32_t>* indexes) const;
    bool IsRectFreeOnPage(plat::Rect rect, int page, const std::vector<std::uint32_t>* indexes) const;

    // The device environment, read once at start; false (with the message
    // shown and the frame closing) when the device's data cannot be used.
    bool ReadDeviceParameters();

    // The data-object list cache and the link rules. The two reads give
    // false, and change nothing, when the host's list cannot be read.
    bool ReadDOList();
    std::string GetLinkText(std::uint32_t dwObjAdr) const;
    std::uint32_t FindDisplayTypes(std::uint32_t dwObjAdr) const;
    // The cache entry of an object address; -1 when there is none.
    int FindDOIndex(std::uint32_t dwObjAdr) const;
    bool IsObjectCompatible(unsigned nInfoArt, unsigned nInfoType, const CQuObject* pObject) const;
    bool HasCompatibleDO(const CQuObject* pObject) const;
    bool UpdateLinks();

    // User character sets and the tiling of pages and symbol states. The
    // conversion gives 0 on success, 1 when a set would pass its 255
    // patterns, 2 when a picture or buffer could not be made.
    CUserCharSet* FindUserCharSet(int setNumber) const;
    int ConvertGraphicsToCodes(bool bQuiet);
    bool MapTilesToCodes(std::span<const std::uint8_t> tiles, std::span<std::uint8_t> codes, int setNumber);
    void FreePageCodes();
    void FreeSymbolStateCodes();

    // Choosing the operating level: the user's commands and the host's request.
    void OnSelectDisplay1();
    void OnSelectDisplay3();
    bool OnUpdateSelectDisplay1() const;
    bool OnUpdateSelectDisplay3() const;
    void SelectDisplay(int level);

    // Loading the display of the operating level from the device.
    void LoadDisplay();
    static CPListWHead* FindDisplayList(const CPSet& set, int level);
    void BuildGalleryGlyphs();
    std::unique_ptr<plat::MonoBitmap> CreateGlyphBitmap(int code) const;
    bool BuildPageObjects(const CPSet& set, const CPListWHead& list, int& nFailed, int nPage, int& nChild,
                          int& nObjectCounter);

    // Transferring the edited display into the device parameter set. The
    // transfer gives true when the device holds what the document shows:
    // written now, or unchanged since the last load or transfer.
    bool ExportToDevice();
    void OnExportToDevice();
    bool OnUpdateExportToDevice() const;
    void ExportDisplayTitle(CPSet& set, CPListWHead& list, UniTextNumbers& numbers) const;
    void ExportBackground(CPListWHead& list, int nPage, int& nChild) const;
    // True when directory nDir holds strText, with its number in nNumber;
    // otherwise nNumber is a number free for it, 0 when there is none.
    static bool FindUniText(CPSet& set, const UniTextNumbers& numbers, std::uint16_t& nNumber,
                            const std::string& strText, int nDir, bool bCreate);
    // The highest number from 0xFFFF down to 0x8000 not in arrUsed; 0 when none.
    static std::uint16_t FindFreeTextNumber(const std::vector<std::uint16_t>& arrUsed);
    bool ExportDataObjects(CPListWHead& list, int nPage, int& nFailed, int& nChild) const;
    bool ExportStaticTexts(CPSet& set, CPListWHead& list, int nPage, int& nFailed, int& nChild,
                           UniTextNumbers& numbers) const;

    // Folders and window parts.
    std::string m_strBlanks;
    std::string m_strExeDir;
    CFlatToolBar* m_wndToolBar = nullptr;
    CFlatToolBar* m_wndGalleryBar = nullptr;
    CFlatToolBar* m_wndLayoutBar = nullptr;
    CFlatToolBar* m_wndSymbolBar = nullptr;
    CFlatToolBar* m_wndStateBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    std::unique_ptr<QImage> m_pDevBitmap;
    std::vector<QRgb> m_palette;
    plat::Size m_sizeDevBitmap;

    // Geometry and run flags.
    int m_cxWorkArea = 0;
    int m_cyWorkArea = 0;
    int m_nDocLcdWidth = 0;
    int m_nDocLcdHeight = 0;
    int m_nDocCharWidth = 0;
    int m_nDocCharHeight = 0;
    bool m_bDOListCurrent = false;
    bool m_bInitialized = false;
    bool m_bStartupDocument = false;
    bool m_bFirstActivate = false;
    QFont m_fontSmall;
    QFont m_fontLarge;
    int m_nFileVersion = 0;
    std::vector<QImage> m_arrBarBitmaps;
    std::unique_ptr<QLibrary> m_hResourceDll;
    bool m_bFreeCodesWarned = false;

    // Device environment.
    bool m_bDisplayLoaded = false;
    std::string m_strParFilePath;
    int m_nParFileFormat = 0;
    int m_nOperatingLevel = 0;
    int m_nLevelOverride = -1;
    std::string m_strCatalogDir;
    std::vector<std::string> m_arrDOTexts;
    std::vector<std::uint32_t> m_arrDOHObj;
    std::vector<std::uint32_t> m_arrDOObjAdr;
    std::vector<std::uint32_t> m_arrDOInfoArt;
    std::vector<std::uint32_t> m_arrDOInfoType;
    std::vector<std::uint32_t> m_arrDODisplayTypes;
    std::uint8_t m_abNationalChars[256][2] = {};
    std::uint8_t m_abReservedCodes[128] = {};
    std::uint8_t m_abCodeWork[128] = {};
    std::uint8_t m_abCharPatterns[256][8] = {};
    plat::MonoBitmap m_bmpCell{8, 8};
    std::vector<std::unique_ptr<CUserCharSet>> m_arrUserCharSets;
    std::unique_ptr<CEVCharDefTable> m_pCharDefTable;

    // Configuration-file settings.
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
    std::string m_strDefFontDefault;
    std::string m_strSelGalleryDefault;
    std::string m_strSpecialGallery;
    std::string m_strSpecialGallery2;
    std::vector<std::string> m_arrObjectKindNames;
    std::vector<std::uint32_t> m_arrObjectKinds;

    // Registry settings, with the display geometry and two run values between them.
    int m_nRegVersion = 1;
    WindowPlacement m_wpWindow;
    int m_nGalWidth = 0;
    bool m_bToolTips = true;
    bool m_bShowObj = true;
    std::string m_strDefFont;
    int m_nLcdWidth = 0;
    int m_nLcdHeight = 0;
    int m_nCharWidth = 8;
    int m_nCharHeight = 8;
    int m_nTitleHeight = 0;
    int m_nFooterHeight = 0;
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
    bool m_bMultiPage = true;
    int m_nFreeCodes = 0;
    int m_nSymbolTool = 1;
    int m_nSymbolZoom = 10;
    bool m_bSymbolGrid = true;
    std::string m_strSelDynGallery;

    // Views and splitter.
    CViewGallery* m_pGallery = nullptr;
    CViewEdit* m_pEditView = nullptr;
    QSplitter* m_wndSplitter = nullptr;

private:
    // Construction steps.
    void AddDOPlaceholders();
    void FillNationalChars();
    void ReadWorkArea();

    // Starts a new document and loads the level's display into it.
    void LoadLevel(int level);
};
