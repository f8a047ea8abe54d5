#pragma once
// The edit view: the pages of the display being edited, the current page and
// the layout undo stack. It also draws every device text with the device's
// own character set.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QAbstractScrollArea>

#include <memory>
#include <string>
#include <vector>

class CDisplayPage;
class CMainFrame;

enum EditMode {
    EDIT_MODE_LAYOUT = 0,
    EDIT_MODE_SYMBOL = 1,
    EDIT_MODE_STATE = 2,
};

class CViewEdit : public QAbstractScrollArea
{
    Q_OBJECT

  public:
    // A display never has more pages than this.
    static constexpr int kMaxPages = 99;

    explicit CViewEdit(QWidget* parent = nullptr);
    ~CViewEdit() override;
    CViewEdit(const CViewEdit&) = delete;
    CViewEdit& operator=(const CViewEdit&) = delete;

    int GetEditMode() const { return m_nEditMode; }

    // A new bitmap of text.size() character cells by two cell rows, the
    // device glyph of each character drawn at the cell of its first byte;
    // null when no bitmap can be made.
    std::unique_ptr<plat::MonoBitmap> RenderText(std::string text);

    // The page list. GetPage and GetCurrentPage give null for an index
    // outside the list.
    void ResetPages();
    void InsertPage(int i);
    void GoToPage(int i, bool bDeselect);
    CDisplayPage* GetCurrentPage() const { return GetPage(m_nCurPage); }
    CDisplayPage* GetPage(int i) const;
    int GetPageCount() const { return static_cast<int>(m_arrPages.size()); }
    void DeleteAllPages();
    void RenumberPages();

    // Layout undo: snapshots of the current page taken before each change.
    void PushUndo();
    void ClearUndo();
    void OnEditUndoLayout();
    bool OnUpdateEditUndoLayout() const;

    // Page commands; each update handler tells whether its command is enabled.
    void OnPrevPage();
    void OnNextPage();
    void OnInsertPageBefore();
    void OnInsertPageAfter();
    void OnDeletePage();
    void OnPrevPageKey() { OnPrevPage(); }
    void OnNextPageKey() { OnNextPage(); }
    bool OnUpdatePrevPage() const;
    bool OnUpdateNextPage() const;
    bool OnUpdateInsertPageBefore() const;
    bool OnUpdateInsertPageAfter() const;
    bool OnUpdateDeletePage() const;

    // Marks the display changed; the document asks before it is abandoned.
    void SetDocModified() { m_bDocModified = true; }

    CMainFrame* m_pMainFrame = nullptr;
    int m_nEditMode = EDIT_MODE_LAYOUT;
    bool m_bDocOpen = false;
    bool m_bDocModified = false;
    bool m_bRegion = false;
    plat::Rect m_rcRegion;
    std::vector<std::unique_ptr<CDisplayPage>> m_arrPages;
    int m_nCurPage = 0;
    plat::Point m_ptDisplayOrigin{8, 8};
    int m_nDisplayWidth = 0;
    int m_nDisplayHeight = 0;
    std::vector<std::unique_ptr<CDisplayPage>> m_arrUndo;
    bool m_bPasteArmed = false;
    int m_nCachedWidth = -1;
    int m_nCachedHeight = -1;
    int m_nCachedZoom = 1;
    plat::Point m_ptLastCell{-1, -1};
    bool m_bSymbolPasteArmed = false;
    plat::Size m_sizeScroll;

  private:
    bool IsPageCommandOpen() const;
    void DeselectAllObjects();
    void ClearLayoutState(bool bDeselectOld);
    void ShowPageFromStart();
    void SetScrollSizes(plat::Size size);
};
