#pragma once
// The program's main window over the run's session (see CEditorSession),
// which owns the device environment, the data-object cache, the user
// character sets, the settings, the document and the symbol library; the
// frame's own methods forward to the session and the views that do the work.
#include "app/editorsession.h"
#include "app/framestart.h"
#include "devicelink/devicecodes.h"
#include "devicelink/deviceparts.h"
#include "devicelink/displayloader.h"
#include "model/deviceenvironment.h"
#include "model/doc.h"
#include "model/docache.h"
#include "model/editorsettings.h"
#include "platform/commandrouter.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"
#include "res/toolbars.h"

#include <QFont>
#include <QImage>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CCommandActions;
class CFlatToolBar;
class CGalleryLink;
class CHostCommandWorker;
class CMessagePane;
class CModeMenu;
class CPListWHead;
class CPSet;
class CQuObject;
class CUserCharSet;
class CViewEdit;
class CViewGallery;
class IdleDriver;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
namespace plat {
class LanguageBundle;
}

// A picture in screen colours with the palette built from its colour table.
struct ColourPicture
{
    QImage image;
    std::vector<QRgb> palette;
};

// The two panes of the splitter, as targets of the frame's commands.
enum class FramePane { Gallery, Edit };

class CMainFrame : public QMainWindow
{
    Q_OBJECT

  public:
    // A frame with its parts alone: no language bundle, no settings, no
    // device read and no window; the device services work on it as on any.
    CMainFrame();
    // The program's frame: the language bundle, the configuration file, the
    // user's settings, the device environment and the fonts. Without the
    // bundle (the user has been told) nothing after it is read.
    explicit CMainFrame(FrameStart start);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // The window with its menus, bars, status bar and panes, and the host
    // command worker; false when there are no resources to make it from.
    bool LoadFrame();
    // Shows the window; the first time with the stored placement.
    void ActivateFrame(int nCmdShow);
    // Saves the state and ends the main loop.
    bool DestroyWindow();

    // Settings: the configuration file once, the user's store at start and
    // at the end of the run.
    void ReadConfigFile();
    void LoadSettings();
    void SaveSettings();
    // False, said once, when the store cannot take the run's settings now.
    bool CanWriteStore() const;
    // Once per run: the bar layout, the window placement and the settings,
    // then the host command worker stopped.
    void SaveState();

    // Help: the framework's request mapped to the help viewer.
    void WinHelp(std::uintptr_t dwData, unsigned request);

    // Commands. A pane names the commands it handles in a map; the frame
    // asks it for the map each time (a view's map may change with its mode).
    using PaneCommands = std::function<const plat::CommandMap*()>;
    void SetPaneCommands(FramePane pane, PaneCommands commands);
    const plat::CommandRouter& Router() const { return m_router; }
    // The action of a command id (its object name is the id).
    QAction* CommandAction(int id);
    // A menu of the language bundle with the commands' actions in it; the
    // loader of the edit view's mode menu and of the context menus.
    std::unique_ptr<QMenu> LoadMenu(int menuId);
    std::unique_ptr<QMenu> LoadPopup(int menuId, const std::map<int, std::string>& relabel = {});
    // The status bar's first pane: an idle text, and a report of what a
    // command did, which stays readable for a while.
    void SetMessageText(const std::string& text);
    void ShowReport(const std::string& text);
    // The idle update: bar buttons, keys and status panes take the state of
    // their update handlers.
    void UpdateCommandUI();
    IdleDriver* Idle() const { return m_pIdle.get(); }

    // The status panes 113, 114, 117, 118 and 119.
    void OnUpdatePagePane(plat::CmdUI& ui) const;
    void OnUpdateFreeCodesPane(plat::CmdUI& ui);
    void OnUpdateGalleryEntryPane(plat::CmdUI& ui) const;
    void OnUpdateSymbolSizePane(plat::CmdUI& ui) const;
    void OnUpdateZoomPane(plat::CmdUI& ui) const;
    // Chooses the bars shown and whether they and the gallery show tool tips.
    void OnToolbarsDialog();
    // The settings dialog: display geometry, gallery cells, symbol tools, text font.
    void OnSettingsDialog();

    bool IsBmlGallerySelected() const { return m_settings.IsBmlGallerySelected(); }
    bool IsDevBitmapShown() const { return m_settings.IsDevBitmapShown(); }

    // The parts the device services work on.
    CDeviceParts DeviceParts() { return m_session.DeviceParts(); }

    // The host command link. The frame's own messages keep their numbers;
    // PostFrameMessage queues one for the event loop.
    static constexpr unsigned WM_HOST_CLOSE = 0x465;
    static constexpr unsigned WM_SELECT_DISPLAY1 = 0x7D5;
    static constexpr unsigned WM_SELECT_DISPLAY3 = 0x80F;
    void PostFrameMessage(unsigned message);
    void BringToFront();
    void OnHostClose();
    // Asks the gallery and the document before the window goes; false keeps it.
    bool OnClose();
    // The host's close in two steps: the questions (false when the user
    // keeps the run), then the state saved, the worker told and the loop ended.
    bool MayEndRun();
    void EndRun();

  signals:
    // The window has gone or the host asked to close, and the state is
    // saved: the run's main loop ends on it.
    void RunEnded();

  public:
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
    // Asks the host to show its matrix of data objects; false (the user has
    // been told) when the command could not be sent.
    bool PopupDOMatrix();

    // User character sets and the tiling of pages and symbol states.
    CUserCharSet* FindUserCharSet(int setNumber) const { return m_codes.FindUserCharSet(setNumber); }
    int ConvertGraphicsToCodes(bool bQuiet);

    // Choosing the operating level: the user's commands and the host's request.
    void OnSelectDisplay1();
    void OnSelectDisplay3();
    bool OnUpdateSelectDisplay1() const;
    bool OnUpdateSelectDisplay3() const;
    void SelectDisplay(int level);

    // Loading the display of the operating level chosen last, or of the
    // given one, from the device.
    void LoadDisplay() { LoadDisplay(-1); }
    void LoadDisplay(int level);
    void BuildGalleryGlyphs();
    std::unique_ptr<plat::MonoBitmap> CreateGlyphBitmap(int code) const;

    // Transferring the edited display into the device parameter set: true
    // when the device holds what the document shows.
    bool ExportToDevice();
    void OnExportToDevice();
    bool OnUpdateExportToDevice() const { return m_env.m_bDisplayLoaded; }

    // New documents and the page files (mainframe_doc.cpp).
    enum class PageFileDialog { Open, Save };
    // Asks for a page file, starting in folder; nullopt when the user
    // cancels. Empty: the file dialog; tests answer it themselves.
    using AskPageFile = std::function<std::optional<std::filesystem::path>(
        PageFileDialog, const std::filesystem::path& folder)>;
    AskPageFile m_askPageFile;
    // One empty page; the run's first document also loads the device's
    // display when the configuration asks for it.
    void OnNewDocument();
    // Asks the document's save question, if it has one; true when the
    // caller may go on, false keeps the document.
    bool SaveModified();
    // True when a new document replaced the display.
    bool OnFileNew();
    void OnImportPage();
    void OnExportPage();
    // The current page written to a file the user chooses; true when written.
    bool ExportPageFile();

    // The run, and its parts under the names the frame's code uses.
    CEditorSession m_session;
    CDeviceEnvironment& m_env = m_session.m_env;
    CDOCache& m_doCache = m_session.m_doCache;
    CDeviceCodes& m_codes = m_session.m_codes;
    CEditorSettings& m_settings = m_session.m_settings;
    CDoc& m_doc = m_session.m_doc;

    // Folders and window parts.
    std::string m_strBlanks;
    CFlatToolBar* m_wndToolBar = nullptr;
    CFlatToolBar* m_wndGalleryBar = nullptr;
    CFlatToolBar* m_wndLayoutBar = nullptr;
    CFlatToolBar* m_wndSymbolBar = nullptr;
    CFlatToolBar* m_wndStateBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    // The mode popup of the main menu (menu 102, 103 or 104 by the edit
    // view's mode), kept by its handle.
    std::unique_ptr<CModeMenu> m_pModeMenu;
    std::unique_ptr<QImage> m_pDevBitmap;
    std::vector<QRgb> m_palette;
    plat::Size m_sizeDevBitmap;

    // Run flags.
    int m_cxWorkArea = 0;
    int m_cyWorkArea = 0;
    bool m_bInitialized = false;
    bool m_bStartupDocument = false;
    // The start could not read the device: the run ends, and the display is
    // not loaded, which would only say again why.
    bool m_bDeviceUnread = false;
    bool m_bFirstActivate = false;
    QFont m_fontSmall;
    QFont m_fontLarge;
    std::vector<QImage> m_arrBarBitmaps;
    // The language bundle; null when it could not be loaded.
    std::unique_ptr<plat::LanguageBundle> m_hResourceDll;

    // Views and splitter.
    CViewGallery* m_pGallery = nullptr;
    CViewEdit* m_pEditView = nullptr;
    QSplitter* m_wndSplitter = nullptr;
    // What the gallery offers the edit view and the status panes; null
    // until the gallery is there.
    CGalleryLink* m_pGalleryLink = nullptr;

    // The bar menu, for a right click on a bar or the status bar.
    QMenu* createPopupMenu() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ReadWorkArea();
    plat::Rect WorkArea() const;
    void CreateFonts();

    // The frame's creation.
    bool OnCreateClient();
    int OnCreate();
    void LoadDevicePicture();
    // The left pane: the gallery on the symbol library of the data folder.
    QWidget* CreateGalleryPane();
    // What the gallery asks of the edit view and the frame, and its commands.
    void ConnectGallery();
    // The gallery bar's and state bar's buttons of the gallery folders, then
    // the character bitmaps and the gallery shown; false when the galleries
    // could not be scanned.
    bool AddGalleryButtons();
    void AddGalleryButton(CFlatToolBar& bar, int command, int gallery, const QImage& picture);
    // The picture beside gallery i's folder, or a blank one when that cannot be read.
    QImage GalleryButtonPicture(int gallery) const;
    void SetButtonPicture(QAction& action, const QImage& picture);
    // The main menu's entry of a command gets a new text.
    void SetMainMenuText(int id, const std::string& text);
    CFlatToolBar* CreateBar(int id, int titleId);
    bool AddBarButtons(CFlatToolBar& bar, int bitmapId, std::span<const res::BarButton> buttons);
    void CreateStatusBar();
    void ConnectEditView();
    void ConnectLayoutTools();
    void ShowLayoutModeBars();
    void StartCommandWorker();
    void StopCommandWorker();
    std::vector<QRgb> FixedPalette() const;

    // Commands.
    void BuildCommandMaps();
    void ForwardTo(FramePane pane, std::span<const int> ids);
    void ForwardRangeTo(FramePane pane, int first, int last);
    const plat::CommandMap* PaneMap(FramePane pane) const;
    std::vector<const plat::CommandMap*> RoutingTargets() const;
    void TrackActivePane(QWidget* focused);
    // Shows a context menu of the bundle; the chosen command takes the frame's routing.
    void ShowPopup(int menuId, const QPoint& globalPos, const std::map<int, std::string>& relabel);
    std::optional<std::filesystem::path> AskForPageFile(PageFileDialog kind);

    // Starts a new document and loads the level's display into it.
    void LoadLevel(int level);
    // The questions before a level switch drops the display: the edited
    // symbol or states, then the display; false keeps everything.
    bool QuerySaveEdits();
    // The window title, the view and the gallery after a load; true when it loaded.
    bool ShowLoadedDisplay(const CDisplayLoader::Outcome& outcome);

    FrameStart m_start;
    plat::CommandRouter m_router;
    plat::CommandMap m_frameCommands;
    // The application's own commands (help), asked last.
    plat::CommandMap m_appCommands;
    std::array<PaneCommands, 2> m_paneCommands;
    FramePane m_activePane = FramePane::Edit;
    CCommandActions* m_pActions = nullptr;
    std::map<int, QLabel*> m_panes;
    CMessagePane* m_pMessagePane = nullptr;
    std::unique_ptr<IdleDriver> m_pIdle;
    std::unique_ptr<CHostCommandWorker> m_pWorker;
    std::shared_ptr<CHelpViewer> m_pHelpViewer;
    bool m_bCreated = false;
    bool m_bStateSaved = false;
};
