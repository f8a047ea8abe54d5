#pragma once
// The edit view: the right pane, which edits in one of three modes, the
// pages of the display (layout), the pixels of a gallery symbol (symbol)
// or the four state pictures of a four-state object (state). This unit is
// the shell all modes share: the mode switch, taking over the gallery's
// selection, the active-pane mark, painting and the dispatch of mouse
// input and commands to the handlers of the current mode. The pages and
// their undo belong to the document; the view forwards their commands.
#include "editview/canvas/feedbackoverlay.h"
#include "editview/canvas/mouseinput.h"
#include "editview/canvas/viewpixels.h"
#include "editview/layout/layoutclipboard.h"
#include "editview/layout/layoutcomposer.h"
#include "editview/layout/layouthooks.h"
#include "editview/print/printjob.h"
#include "editview/print/viewprint.h"
#include "editview/trackers/objecttracker.h"
#include "editview/view/editmode.h"
#include "editview/view/layoutmode.h"
#include "editview/view/statemode.h"
#include "editview/view/symbolmode.h"
#include "model/pagelist.h"
#include "model/pagetransaction.h"
#include "platform/commandrouter.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDeviceEnvironment;
class CLayoutTool;
struct CLayoutTools;
class CDrawTracker;
class CDisplayPage;
class CDoc;
class CGalleryLink;
class CModeMenu;
class CPageTransaction;
class QPrinter;
class CQuObject;
class CStateLibrary;
class QPainter;
struct CEditorSettings;

enum EditMode {
    EDIT_MODE_LAYOUT = 0,
    EDIT_MODE_SYMBOL = 1,
    EDIT_MODE_STATE = 2,
};

// What the view asks of the frame. The frame fills these in when it makes
// the view; one left empty does nothing.
struct EditViewHooks
{
    // The frame has finished its creation: modes may switch from now on.
    std::function<bool()> isFrameReady;
    // Text for the first pane of the status bar.
    std::function<void(const std::string&)> setStatusText;
    // The first display load that the new document asked for.
    std::function<void()> loadDisplay;
    // A cursor of the program's resources by id; the arrow when none is given.
    std::function<QCursor(int id)> loadCursor;
    // The list of static galleries to choose the state gallery from; it sets
    // SelDynGallery and loads the state gallery itself.
    std::function<void()> chooseStateFolder;
};

class CViewEdit : public QAbstractScrollArea
{
    Q_OBJECT

  public:
    static constexpr int kMaxPages = CPageList::kMaxPages;
    static constexpr int kMaxDisplayZoom = 4;

    CViewEdit(CDoc& doc, const CDeviceEnvironment& env, CEditorSettings& settings, QWidget* parent = nullptr);
    ~CViewEdit() override;
    CViewEdit(const CViewEdit&) = delete;
    CViewEdit& operator=(const CViewEdit&) = delete;

    // What the frame connects once both panes exist.
    EditViewHooks m_hooks;
    void AttachGallery(CGalleryLink* gallery) { m_pGallery = gallery; }
    // The mode menu and the layout, symbol and state bars, swapped by mode.
    void SetModeControls(CModeMenu* menu, std::array<QWidget*, 3> bars);
    // The picture that surrounds the display at zoom 1; null for none.
    void SetDevicePicture(const QImage* picture);
    // The commands of the current mode, for the frame's command router.
    const plat::CommandMap& GetCommandMap() const { return Mode().Commands(); }

    CDoc& GetDocument() const { return m_doc; }
    CPageList& GetPages() const { return m_pages; }

    // A device text in the device's own glyphs: text.size() cells by two
    // cell rows; null when no bitmap can be made.
    std::unique_ptr<plat::MonoBitmap> RenderText(const std::string& text) const;

    // Modes.
    int GetEditMode() const { return m_nEditMode; }
    void SetEditMode(int mode);
    // Whether the mode in force shows the display's pages (layout mode).
    bool ShowsPages() const { return Mode().ShowsPages(); }
    // The zoom of the mode in force, as the status bar shows it.
    int GetModeZoom() const { return Mode().Zoom(); }
    // Symbol or state mode brought into force for what the gallery hands
    // over; the mode in force already stays as it is.
    void ShowSymbolMode();
    void ShowStateMode();
    // The gallery's cell size changed: the mode in force draws anew when it shows such cells.
    void GalleryCellsChanged();
    // Takes over the gallery's selection for symbol or state mode.
    void LoadGalleryItem();
    void OnSwitchEditMode();
    void OnUpdateSwitchEditMode(plat::CmdUI& ui) const;

    // The active-pane mark; the gallery takes it with ReleaseActivePane.
    void ReleaseActivePane();
    // A symbol dragged out of the gallery reached the display: the view
    // takes the mouse until the drag ends.
    void TakeGalleryDrag();
    // The visible display in screen coordinates, where a gallery symbol may
    // be dropped; far off the screen outside layout mode.
    QRect GetDisplayScreenRect() const;
    // The document's first display load.
    void OnLoadDisplay();
    void OnCancelPaste();
    // The document changed.
    void OnUpdate();

    // Layout drawing: zoom, grid and object marks.
    void OnZoomInLayout();
    void OnZoomOutLayout();
    void OnZoomNormalLayout();
    void OnToggleGridLayout();
    void OnShowObjects();
    void OnUpdateZoomInLayout(plat::CmdUI& ui) const;
    void OnUpdateZoomOutLayout(plat::CmdUI& ui) const;
    void OnUpdateZoomNormalLayout(plat::CmdUI& ui) const;
    void OnUpdateToggleGridLayout(plat::CmdUI& ui) const;
    void OnUpdateShowObjects(plat::CmdUI& ui) const;
    int GetDisplayZoom() const;
    // The rows and columns that objects and background may be placed in.
    plat::Rect GetEditableBand() const;
    // What the layout shows now, for the composition and for printing.
    LayoutScene GetLayoutScene() const;

    // Drag feedback: a figure shown is removed by toggling it again.
    void ToggleFeedback(const FeedbackFigure& figure);
    void ClearFeedback();

    // View pixels: whole device pixels per view pixel on this screen; the
    // scroll position is in view pixels.
    plat::Point GetScrollPosition() const;
    void ScrollToPosition(plat::Point position);
    plat::Point ViewPoint(const QPointF& logical) const;
    QRect LogicalRect(const plat::Rect& client) const;
    // Repaints a rectangle of view pixels at scroll position 0.
    void InvalidateViewRect(const plat::Rect& rc);

    // The page list of the document.
    void ResetPages();
    // Shows the document's pages from the start after they were replaced.
    void ShowNewDocument();
    void InsertPage(int i);
    void GoToPage(int i, bool bDeselect);
    CDisplayPage* GetCurrentPage() const { return m_pages.GetCurrentPage(); }
    CDisplayPage* GetPage(int i) const { return m_pages.GetPage(i); }
    int GetPageCount() const { return m_pages.GetPageCount(); }
    void DeleteAllPages() { m_pages.DeleteAllPages(); }
    void RenumberPages() { m_pages.RenumberPages(); }

    // Layout undo: snapshots of the current page taken before each change.
    // An edit of the current page begins: see CPageTransaction.
    CPageTransaction EditPage();
    void ClearUndo() { m_pages.ClearUndo(); }
    void OnEditUndoLayout();
    bool OnUpdateEditUndoLayout() const { return m_pages.OnUpdateEditUndoLayout(); }

    // Page commands; each update handler tells whether its command is enabled.
    void OnPrevPage();
    void OnNextPage();
    void OnInsertPageBefore();
    void OnInsertPageAfter();
    void OnDeletePage();
    void OnPrevPageKey() { OnPrevPage(); }
    void OnNextPageKey() { OnNextPage(); }
    bool OnUpdatePrevPage() const { return IsPageCommandOpen() && m_pages.OnUpdatePrevPage(); }
    bool OnUpdateNextPage() const { return IsPageCommandOpen() && m_pages.OnUpdateNextPage(); }
    bool OnUpdateInsertPageBefore() const
    {
        return IsPageCommandOpen() && m_pages.OnUpdateInsertPageBefore();
    }
    bool OnUpdateInsertPageAfter() const { return IsPageCommandOpen() && m_pages.OnUpdateInsertPageAfter(); }
    bool OnUpdateDeletePage() const { return IsPageCommandOpen() && m_pages.OnUpdateDeletePage(); }

    // Ends whatever the user was doing (an armed paste, a drag) before a
    // command runs; the view is then at rest.
    void AbortInteraction();
    Interaction GetInteraction() const { return m_layoutMode->GetInteraction(); }

    // Selection, drags and the internal clipboard of layout mode.
    // The page's objects by index: -1 deselects all; add keeps the others.
    void SelectDisplayObject(int index, bool add);
    // Places the clipboard moved by (x, y) less reference's top-left
    // (display pixels); false when an object could not be made.
    bool PasteAt(int x, int y, const plat::Rect& reference);
    // Moves the selection (objects from index 2 and the region) by a cell
    // up, down, left or right (0 to 3), or (4) so that the reference (an
    // object's index, -1 the region) lands at (x, y): all of it or nothing.
    // True when the page changed.
    bool MoveSelection(int direction, int x, int y, int reference);
    void OnEditCutLayout();
    void OnEditCopyLayout();
    void OnEditPasteLayout();
    void OnSelectAllLayout();
    void OnDeleteLayout();
    void OnCombineObjects();
    bool OnUpdateCombineObjects() const;
    const LayoutClipboard& GetClipboard() const;

    // The modes. State mode: the four-state template taken over, and what
    // the user assigns to it; symbol mode: the static gallery symbol taken
    // over, and its editor. What the frame asks of them goes through here.
    CLayoutMode& LayoutMode() const { return *m_layoutMode; }
    CStateEditor& States() { return m_stateMode->States(); }
    const CStateEditor& States() const { return m_stateMode->States(); }
    CSymbolEditor& Symbol() { return m_symbolMode->Symbol(); }
    const CSymbolEditor& Symbol() const { return m_symbolMode->Symbol(); }
    void SetStateLibrary(std::unique_ptr<CStateLibrary> library);
    void SetSmallFont(const QFont& font);
    static std::string GetStateCaption(int infoKind, int state);
    static bool IsStateAllowed(int infoKind, int state);
    bool LoadStateGallery();
    plat::Rect GetStateItemRect(int index) const;
    bool OnApplyStates();
    bool SaveSymbolBitmap();
    void OnSelectAllSymbol();

    // What the modes share: the mode in force, scrolling, painting, the
    // mouse switched off by a mode change, the way back to layout mode.
    bool IsModeInForce(const CEditMode& mode) const { return &Mode() == &mode; }
    CGalleryLink* Gallery() const { return m_pGallery; }
    // The scroll range and the bars take what the mode in force shows now;
    // called on every change of it, never while painting.
    void FitScrollSizes();
    plat::Size ViewportPixels() const;
    void UpdateCursor(const plat::Point& point);
    // The background and the drag feedback, with nothing between.
    ev::ViewLayers PlainLayers() const;
    // Puts the layers onto the client rectangle, which shows area.
    void PaintLayers(const QRect& client, const QRect& area, const ev::ViewLayers& layers);
    // Kept between paints: a fresh one each paint costs mapping its memory.
    QImage& ViewPixels() { return m_viewPixels; }
    void OnButtonUpEnableMouse(const MouseInput& input);
    void OnMouseMove(const MouseInput& input);
    // A double click off the picture goes back to layout mode.
    void BackToLayout(const MouseInput& input);
    // Layout mode's side, which CLayoutMode hands its input to.
    bool IsDevicePictureShown() const { return m_layoutMode->IsDevicePictureShown(); }
    const CEditorSettings& Settings() const { return m_settings; }
    bool HasLayoutDocument() const;
    bool IsInsideDisplay(const plat::Point& client) const;
    // A rectangle of display pixels in view pixels at scroll position 0.
    plat::Rect ViewRectOf(const plat::Rect& display) const;

    // Written only by SetEditMode.
    int m_nEditMode = EDIT_MODE_LAYOUT;
    bool m_bActivePane = true;
    COLORREF m_crBackground = 0;
    bool m_bMouseEnabled = true;
    bool IsDragMoved() const;
    plat::Size m_sizeScroll;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    static constexpr int kCursorArrow = CEditMode::kCursorArrow;
    static constexpr int kCursorMove = CEditMode::kCursorMove;

    int ModeIndex() const;
    // A logical size in view pixels, rounded up.
    plat::Size ViewPixelsOf(const QSize& logical) const;
    // The one place that knows the modes by number.
    void MakeModes();
    std::array<CEditMode*, 3> Modes() const;
    CEditMode& ModeAt(int mode) const;
    CEditMode& Mode() const { return ModeAt(ModeIndex()); }
    LayoutClipboard& Clip() const;
    CLayoutTools& Tools() const;
    LayoutRegion& Region() const { return m_layoutMode->Region(); }
    LayoutHooks& Hooks() const { return m_layoutMode->Hooks(); }
    plat::Point DisplayOrigin() const { return m_layoutMode->DisplayOrigin(); }

    // Mouse dispatch: the gallery's drag ends first, then the mode's handler.
    void EndGalleryDrag();
    void OnLButtonDblClk(const MouseInput& input);

    // Painting.
    void AfterZoomChange();

    void BuildCommandMaps();
    void BuildSelectionCommands(plat::CommandMap& layout);
    // Selection and clipboard helpers.
    bool IsPageCommandOpen() const;
    // What belongs to the view of the page being left: region, caches,
    // armed placements.
    void ClearLayoutState();
    void ShowPageFromStart();

    CDoc& m_doc;
    CPageList& m_pages;
    const CDeviceEnvironment& m_env;
    CEditorSettings& m_settings;
    std::unique_ptr<CLayoutMode> m_layoutMode;
    std::unique_ptr<CSymbolMode> m_symbolMode;
    std::unique_ptr<CStateMode> m_stateMode;
    CGalleryLink* m_pGallery = nullptr;
    CModeMenu* m_pModeMenu = nullptr;
    std::array<QWidget*, 3> m_modeBars{};
    CFeedbackOverlay m_feedback;
    // Kept between paints: a fresh one each paint costs mapping its memory.
    QImage m_viewPixels;
    // Set while FitScrollSizes lays the bars out.
    bool m_bPlacingBars = false;
    std::unique_ptr<CViewPrint> m_print;

    // Layout mode's tools, insertions and mouse handling.
  public:
    // A tool's action at the input's point; true when the page changed.
    bool ToolClick(const MouseInput& input, bool bDrop);
    // The tools' work at a client point; true when the page changed. The
    // insertions take what a pending paste gives, else the gallery's symbol.
    bool StampSymbol(const plat::Point& point, bool bDrop);
    bool InsertTextObject(const plat::Point& point, const CQuObject* pasted = nullptr);
    bool InsertBitmapObject(const plat::Point& point, const CQuObject* pasted = nullptr);
    bool InsertLinkedObject(const plat::Point& point, const CQuObject* pasted = nullptr);
    bool EraseCell(const plat::Point& point);
    void OnSelectToolLayout(int id);
    void OnUpdateSelectToolLayout(plat::CmdUI& ui) const;
    void OnContextMenuKey();
    void OnLButtonDownLayout(const MouseInput& input);
    void OnLButtonUpLayout(const MouseInput& input);
    void OnRButtonDownLayout(const MouseInput& input);
    void OnRButtonUpLayout(const MouseInput& input);
    void OnMouseMoveLayout(const MouseInput& input);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    // Printing from either pane, which the print object runs.
  public:
    CViewPrint& Printing() const { return *m_print; }
    // The options dialog; false when cancelled, which ends the job.
    bool OnPreparePrinting();
    PrintSource MakePrintSource() const;
    // Prints one job of the current choices onto the printer; its sheet count.
    int PrintTo(QPrinter& printer);
    void OnFilePrint();
    void OnFilePrintPreview();

  private:
    void BuildPrintCommands(plat::CommandMap& map);

    // Layout mode's editing of the one selected object: its text, its
    // properties and its link to a data object of the device.
  public:
    void OnEditSelected();
    void OnUpdateEditSelected(plat::CmdUI& ui) const;
    void EditTextObject();
    void EditObjectProperties();
    void OnEditObjectLink();
    void OnUpdateEditObjectLink(plat::CmdUI& ui) const;
};
