#pragma once
// The program's main window. The run's state lives in owned parts: the
// device environment, the data-object cache, the user character sets, the
// settings and the document; the frame's own methods forward to the device
// services and views that do the work.
#include "devicelink/devicecodes.h"
#include "devicelink/deviceparts.h"
#include "devicelink/displayloader.h"
#include "model/deviceenvironment.h"
#include "model/doc.h"
#include "model/docache.h"
#include "model/editorsettings.h"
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

    bool IsBmlGallerySelected() const { return m_settings.IsBmlGallerySelected(); }
    bool IsDevBitmapShown() const { return m_settings.IsDevBitmapShown(); }

    // The parts the device services work on.
    CDeviceParts DeviceParts() { return {m_env, m_doCache, m_codes, m_doc}; }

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

    // The data-object list cache and the link rules.
    bool ReadDOList();
    std::string GetLinkText(std::uint32_t dwObjAdr) const { return m_doCache.GetLinkText(dwObjAdr); }
    std::uint32_t FindDisplayTypes(std::uint32_t dwObjAdr) const
    {
        return m_doCache.FindDisplayTypes(dwObjAdr);
    }
    int FindDOIndex(std::uint32_t dwObjAdr) const { return m_doCache.FindDOIndex(dwObjAdr); }
    bool IsObjectCompatible(unsigned nInfoArt, unsigned nInfoType, const CQuObject* pObject) const;
    bool HasCompatibleDO(const CQuObject* pObject) const;
    bool UpdateLinks();

    // User character sets and the tiling of pages and symbol states.
    CUserCharSet* FindUserCharSet(int setNumber) const { return m_codes.FindUserCharSet(setNumber); }
    int ConvertGraphicsToCodes(bool bQuiet);

    // Choosing the operating level: the user's commands and the host's request.
    void OnSelectDisplay1();
    void OnSelectDisplay3();
    bool OnUpdateSelectDisplay1() const;
    bool OnUpdateSelectDisplay3() const;
    void SelectDisplay(int level);

    // Loading the display of the operating level from the device.
    void LoadDisplay();
    void BuildGalleryGlyphs();
    std::unique_ptr<plat::MonoBitmap> CreateGlyphBitmap(int code) const;

    // Transferring the edited display into the device parameter set: true
    // when the device holds what the document shows.
    bool ExportToDevice();
    void OnExportToDevice();
    bool OnUpdateExportToDevice() const { return m_env.m_bDisplayLoaded; }

    // The run's parts.
    CDeviceEnvironment m_env;
    CDOCache m_doCache;
    CDeviceCodes m_codes;
    CEditorSettings m_settings;
    CDoc m_doc;

    // Folders and window parts.
    std::string m_strBlanks;
    CFlatToolBar* m_wndToolBar = nullptr;
    CFlatToolBar* m_wndGalleryBar = nullptr;
    CFlatToolBar* m_wndLayoutBar = nullptr;
    CFlatToolBar* m_wndSymbolBar = nullptr;
    CFlatToolBar* m_wndStateBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    std::unique_ptr<QImage> m_pDevBitmap;
    std::vector<QRgb> m_palette;
    plat::Size m_sizeDevBitmap;

    // Run flags.
    int m_cxWorkArea = 0;
    int m_cyWorkArea = 0;
    bool m_bInitialized = false;
    bool m_bStartupDocument = false;
    bool m_bFirstActivate = false;
    QFont m_fontSmall;
    QFont m_fontLarge;
    std::vector<QImage> m_arrBarBitmaps;
    std::unique_ptr<QLibrary> m_hResourceDll;

    // Views and splitter.
    CViewGallery* m_pGallery = nullptr;
    CViewEdit* m_pEditView = nullptr;
    QSplitter* m_wndSplitter = nullptr;

  private:
    void ReadWorkArea();
    // The model's objects belong to this run from now on.
    void InstallModelContext();

    // Starts a new document and loads the level's display into it.
    void LoadLevel(int level);
    // The window title, the view and the gallery after a load; true when it loaded.
    bool ShowLoadedDisplay(const CDisplayLoader::Outcome& outcome);
};
