#pragma once
// The gallery view, the main window's left pane: the symbols of the gallery
// shown as a grid of bevelled cells, the selected symbol that the edit view
// takes, the drag of a symbol toward the edit view, the active-pane mark,
// the context menus, and the question whether an edited symbol is saved
// before the selection changes. The symbols themselves are the library's.
// It serves the edit view's side of the two panes (CGalleryLink).
#include "editview/canvas/gallerylink.h"
#include "gallery/dragimage.h"
#include "gallery/gallerygeometry.h"
#include "gallery/gallerylinks.h"
#include "gallery/symbollibrary.h"
#include "platform/commandrouter.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDeviceEnvironment;
class CNewDynamicSymbolDlg;
class CNewSymbolDlg;
class QDialog;
struct ObjectDialogContext;
struct CEditorSettings;

// A tool tip's area of the view: one per cell drawn.
struct CGalleryTool
{
    int id = 0; // 10000 + symbol index
    QRect rect; // in the view's coordinates
    std::string text;
};

class CViewGallery : public QAbstractScrollArea, public CGalleryLink
{
    Q_OBJECT

  public:
    static constexpr int kFirstToolId = 10000;
    static constexpr int kDragMoves = 3;

    // language: the run's letter, 'a' to 'l'. The view makes a library of its own.
    CViewGallery(const CDeviceEnvironment& env, CEditorSettings& settings, char language,
                 QWidget* parent = nullptr);
    // The view shows a library the run owns, which outlives it.
    CViewGallery(const CDeviceEnvironment& env, CEditorSettings& settings, CSymbolLibrary& library,
                 QWidget* parent = nullptr);
    ~CViewGallery() override;
    CViewGallery(const CViewGallery&) = delete;
    CViewGallery& operator=(const CViewGallery&) = delete;

    CSymbolLibrary& Library() { return m_library; }
    const CSymbolLibrary& Library() const { return m_library; }
    void SetLinks(CGalleryLinks links) { m_links = std::move(links); }
    // The commands the gallery handles, for the frame's routing targets.
    const plat::CommandMap& Commands() const { return m_commands; }
    // The frame's small font, for the names under magnified pictures.
    void SetSmallFont(const QFont& font);

    // The library, shown: see CSymbolLibrary.
    bool ScanGalleries() { return m_library.ScanGalleries(); }
    // Loads the gallery "SelGallery" names and shows it from the top.
    bool LoadGallery();
    bool LoadFontBitmaps(const std::string& galleryPath);
    // See CSymbolLibrary::LoadFontBitmapsOnUse.
    void LoadFontBitmapsOnUse(const std::string& galleryPath);
    // The glyphs made from the device's own font (the display loader's).
    void SetFontBitmaps(std::vector<std::unique_ptr<plat::MonoBitmap>> glyphs);
    // The magnification, sort or names settings changed.
    void SettingsChanged();

    int HitTest(int x, int y) const;
    // Symbol i's cell in the view; empty outside the symbols.
    QRect GetItemRect(int i) const;
    // Asks whether the symbol or states edited in the edit view are saved.
    bool QuerySaveEditedSymbol() override;
    plat::WriteResult SaveSymbolPicture(int index, const std::string& fileName,
                                        const plat::MonoBitmap& picture) override;

    // What the edit view asks of the gallery.
    Item GetSelectedItem() const override;
    int GetItemCount() const override { return m_library.GetItemCount(); }
    Item GetItem(int i) const override;
    bool IsDynamicGallery() const override { return m_library.IsDynamicShown(); }
    bool IsActivePane() const override { return m_bActivePane; }
    void ReleaseActivePane() override { ReleaseActivePaneMark(); }
    void EndSymbolDrag() override;
    bool IsSymbolDragging() const override { return m_bDragging; }
    void MoveSymbolDrag(const QPoint& screenPos) override { MoveDragImage(screenPos); }

    // The frame's gallery buttons: the gallery at index id - 2900.
    void OnSelectGallery(int id);
    void OnUpdateSelectGallery(plat::CmdUI& ui) const;
    void OnContextMenuKey();

    // The symbol commands; each shows its failure in a message box.
    void OnChooseGallery();
    void OnToggleSpecialGallery();
    void OnUpdateToggleSpecialGallery(plat::CmdUI& ui) const;
    void OnGalMagnify();
    // Sorting: by name or size (byName), ascending or not.
    void OnGalSort(bool byName, bool ascending, bool setsByName);
    void OnGalNewSymbol();
    void OnGalRenameSymbol();
    void OnGalCopySymbol();
    void OnDelete();
    void OnSymbolProperties();
    void OnGalEditSymbol();
    void OnUpdateRenameSymbol(plat::CmdUI& ui) const;
    void OnUpdateSymbolProperties(plat::CmdUI& ui) const;
    void OnUpdateGalEditSymbol(plat::CmdUI& ui) const;

    // Runs a modal dialog and gives its result; tests fill the dialog instead.
    std::function<int(QDialog&)> m_runDialog;

    // The active-pane mark: the edit view took the focus.
    void ReleaseActivePaneMark();
    bool HasActivePaneMark() const { return m_bActivePane; }
    QRgb BackgroundColor() const { return m_crBackground; }

    // The drag of a symbol: the edit view moves and ends it once it took it over.
    int GetDragArm() const { return m_nDragArm; }
    bool IsDragging() const { return m_bDragging; }
    const plat::MonoBitmap* GetDragBitmap() const { return m_pDragBitmap.get(); }
    const CDragImage& GetDragImage() const { return m_imlDrag; }
    void MoveDragImage(QPoint global) { m_imlDrag.Move(global); }
    void ClearDragArm();
    void EndDrag();

    // The tool tips of the cells drawn last.
    const std::vector<CGalleryTool>& Tools() const { return m_tools; }
    bool AreToolTipsActive() const;

  protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    CViewGallery(const CDeviceEnvironment& env, CEditorSettings& settings,
                 std::unique_ptr<CSymbolLibrary> own, QWidget* parent, CSymbolLibrary* shown = nullptr);
    GalleryGeometry Geometry() const;
    int CellsPerRow() const;
    QPoint ScrollPosition() const;
    void UpdateScrollSizes();
    void RepaintItem(int i);

    void DrawItemFrame(QPainter& painter, const QRect& cell, bool selected) const;
    void DrawItem(QPainter& painter, int i, const QRect& cell, const GalleryGeometry& geometry);
    const QImage& ShownPicture(const plat::MonoBitmap& picture, QSize size, QRgb ink);
    const QImage& ShownColourPicture(const CGalleryItem& item, QSize size);

    // Says that the change of the symbol named name was refused as stale,
    // and reads the gallery again once the change has returned.
    void OnStaleSymbol(const std::string& name);
    // Reads the gallery again when a change found it stale; the commands do
    // so at once, a change the edit view asked for once it has returned.
    void ReloadIfStale();
    // Asks what becomes of edits whose symbol changed on disk; once they are
    // saved, the gallery is read again when the save has returned.
    StaleChoice AskAboutStaleSave(const std::string& name, const SymbolOnDisk& now);
    // The read after such a save: the selected symbol stays selected, and
    // the edit view keeps what it shows unless that symbol is gone.
    void ReloadKeepingSelection();
    void QueueReload(bool keepSelection);
    void BuildCommandMap();
    void CreateBitmapSymbol(const CNewSymbolDlg& dlg);
    void CreateDynamicSymbol(const CNewDynamicSymbolDlg& dlg);
    int RunDialog(QDialog& dlg);
    // The name the user gives the selected symbol in the naming dialog of that
    // mode, after the edited one is saved; nothing where there is no choice.
    struct SymbolNaming
    {
        std::string oldName;
        std::string newName;
        std::string targetGallery;
    };
    std::optional<SymbolNaming> AskSymbolName(int mode, int captionId);
    ObjectDialogContext TemplateDialogContext() const;
    // Whether the edit view opens the selected symbol, and in which mode.
    enum class Editor { None, Symbol, States };
    Editor EditorForSelection() const;
    // Layout mode is in force, as it is without an edit view to ask.
    bool LayoutInForce() const;

    // False when the selection stays, as after a failed save of the edits.
    bool ChangeSelection(int i);
    void OnLButtonDown(QPoint point);
    void OnRButtonDown(QPoint point);
    void CleanUpDrag();
    void StartDrag(QPoint global);
    int ContextMenuFor(int i) const;
    void ShowContextMenu(int menuId, QPoint global);

    const CDeviceEnvironment& m_env;
    CEditorSettings& m_settings;
    std::unique_ptr<CSymbolLibrary> m_pOwnLibrary;
    CSymbolLibrary& m_library;
    CGalleryLinks m_links;
    plat::CommandMap m_commands;
    QFont m_fontSmall;

    // A read of the gallery after a change found it stale waits until the change has returned.
    bool m_bReloadQueued = false;
    bool m_bReloadKeepsSelection = false;
    // While set, a change of the selection is not handed to the edit view.
    bool m_bEditViewKeeps = false;
    // Where the special-gallery toggle goes back to; empty before the first toggle.
    std::string m_strToggleReturn;
    bool m_bActivePane = false;
    QRgb m_crBackground;
    std::vector<CGalleryTool> m_tools;
    int m_nDragArm = 0;
    bool m_bDragging = false;
    bool m_bDragHandedOver = false;
    CDragImage m_imlDrag;
    std::unique_ptr<plat::MonoBitmap> m_pDragBitmap;
    QRect m_rcDrop;

    // Pictures as last drawn, by the bitmap they show; an entry counts only
    // while the bitmap still holds what it was made from.
    struct ShownImage
    {
        plat::MonoBitmap source{1, 1};
        QRgb ink = 0;
        QImage colourSource;
        QImage image;
    };
    std::unordered_map<const plat::MonoBitmap*, ShownImage> m_shown;
};
