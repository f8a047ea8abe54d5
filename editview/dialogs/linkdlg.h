#pragma once
// Links a display object of kinds 2 to 11 to one of the device's data
// objects: lists the data objects that fit the object, preselects the one it
// is linked to and, on OK, writes the link and what the new data object's
// information kind asks of the object. The link is not touched before OK;
// an OK on an object of the current page is one undo step of the page, and
// none when it leaves the object as it was. A row the operating level does
// not route says so: the next load would remove a link to it, and an OK of
// it tells the user that the engineering tool has to route it first.
#include "platform/displaygeometry.h"
#include "platform/monobitmap.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDOCache;
class CPageList;
class CQuObject;
class CRowListCtrl;

// What the dialog needs of its opener.
struct LinkDialogContext
{
    // The list whose current page holds the object; null when the object is
    // on no page (no undo step, no modified flag).
    CPageList* pages = nullptr;
    int undoLevels = 0;
    // The device's data objects; null lists nothing.
    const CDOCache* cache = nullptr;
    // Reads the list from the device when a display is loaded and the cache
    // is not current; may be empty.
    std::function<bool()> readDOList;
    bool displayLoaded = false;
    int operatingLevel = 0;
    plat::DisplayGeometry geometry;
    // Draws a device text; empty uses the object's own context.
    std::function<std::unique_ptr<plat::MonoBitmap>(const std::string&)> renderText;
    // The object's rectangle in screen coordinates; without it the dialog
    // stays centred on its parent.
    std::optional<QRect> anchor;
    // The screen area the dialog must stay in; empty takes the available
    // geometry of the screen under the anchor (or the parent).
    QRect workArea;
};

class CDataObjectLinkDlg : public QDialog
{
    Q_OBJECT

  public:
    enum { IDD = 1083, IDC_ROW_LIST = 1084 };

    CDataObjectLinkDlg(CQuObject* pObject, const LinkDialogContext& context, QWidget* pParent = nullptr);
    ~CDataObjectLinkDlg() override;

    CRowListCtrl* GetList() const { return m_pList; }

    // Where a dialog of this frame goes beside the object at anchor: below it
    // when the object's top is in the upper half of the work area, else
    // above it, 4 pixels apart, keeping the centred dialog's left edge; then
    // moved as little as needed to lie wholly inside the work area.
    static QPoint PlaceBeside(const QRect& anchor, const QRect& frame, const QRect& workArea);

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillRows();
    void PlaceBesideObject();
    QRect WorkArea() const;

    CQuObject* m_pObject;
    LinkDialogContext m_context;
    // The cache entry shown in each row, by row number.
    std::vector<int> m_arrRowEntries;
    CRowListCtrl* m_pList = nullptr;
    bool m_bPlaced = false;
};
