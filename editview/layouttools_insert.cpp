// Layout mode's insertions: a text object typed by the user, a bitmap object
// of the gallery's symbol and a linked object copied from a dynamic gallery,
// each dragged into place and checked before it joins the page; or the same
// from a pending paste of a single object.
#include "editview/gallerylink.h"
#include "editview/layoutplacement.h"
#include "editview/textentrydlg.h"
#include "editview/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <new>

namespace {

// Turns a failed allocation into null so that the callers can show their message instead of
// letting std::bad_alloc leave the view.
std::unique_ptr<CQuObject> NewObject(std::uint16_t kind, const plat::Rect& rect)
{
    try {
        return std::make_unique<CQuObject>(kind, rect);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// Renders the picture first, so no object is allocated when RenderText gives none. A failed
// rendering and a failed allocation end in the same message; the caller gets null and returns
// false without a second one.
std::unique_ptr<CQuObject> CViewEdit::MakeTextObject(const std::string& text, const plat::Rect& rect)
{
    std::unique_ptr<plat::MonoBitmap> picture = RenderText(text);
    std::unique_ptr<CQuObject> object = picture != nullptr ? NewObject(OBJ_KIND_TEXT, rect) : nullptr;
    if (object == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return nullptr;
    }
    object->SetText(text);
    object->SetCurrentBitmap(std::move(picture));
    return object;
}

// A pasted text is centred on the pointer's cell and dragged by TrackNewObject; a typed one starts
// at that cell and skips the drag, as its room is measured before the entry. Both end in
// PlaceNewObject, which makes the last check and takes ownership.
bool CViewEdit::InsertTextObject(const plat::Point& point, const CQuObject* pasted)
{
    const plat::Size cell = CellSize();
    const plat::Point at = CellAt(point);
    std::string text;
    if (pasted != nullptr) {
        text = pasted->GetText();
        if (text.empty())
            return false;
        const int n = static_cast<int>(text.size());
        // The division comes before the multiplication so that the left edge stays a whole number
        // of cells from at.x. With 5 characters, cells 8 wide and at.x 80, (5 - 1) / 2 = 2 cells
        // go left, giving 64 to 104; with 4 characters it is 1 cell, giving 72 to 104.
        const plat::Rect rect{at.x - (n - 1) / 2 * cell.cx, at.y, at.x - (n - 1) / 2 * cell.cx + n * cell.cx,
                              at.y + 2 * cell.cy};
        std::unique_ptr<CQuObject> object = MakeTextObject(text, rect);
        if (object == nullptr || !TrackNewObject(*object, point))
            return false;
        return PlaceNewObject(std::move(object));
    }
    const CDisplayPage* page = GetCurrentPage();
    if (page == nullptr)
        return false;
    const int room = TextRoom(*page, at, cell, GetEditableBand().right);
    // Both refusals come before the dialog opens, so the user does not type a text that has no
    // place. A point in the first cell row is refused even when TextRoom reports room.
    if (DisplayPoint(point).y < cell.cy || room <= 0) {
        plat::MessageBoxId(IDS_PLACE_OVERLAP);
        return false;
    }
    // A cancelled or empty entry inserts nothing.
    if (!AskText(at, room, text) || text.empty())
        return false;
    const int n = static_cast<int>(text.size());
    std::unique_ptr<CQuObject> object =
        MakeTextObject(text, {at.x, at.y, at.x + n * cell.cx, at.y + 2 * cell.cy});
    return object != nullptr && PlaceNewObject(std::move(object));
}

bool CViewEdit::AskText(const plat::Point& cell, int room, std::string& text)
{
    const QImage* ok = m_layoutHooks.loadBitmap ? m_layoutHooks.loadBitmap(IDB_BUTTON_OK) : nullptr;
    const QImage* cancel = m_layoutHooks.loadBitmap ? m_layoutHooks.loadBitmap(IDB_BUTTON_CANCEL) : nullptr;
    const QPoint screen =
        viewport()->mapToGlobal(LogicalRect(ClientRectOf({cell.x, cell.y, cell.x, cell.y})).topLeft());
    CTextEntryDlg dlg(screen.x(), screen.y(), {}, room, m_env.m_pCharDefTable.get(), {ok, cancel}, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    text = dlg.m_strEntryText;
    return true;
}

bool CViewEdit::InsertBitmapObject(const plat::Point& point, const CQuObject* pasted)
{
    const plat::MonoBitmap* picture = pasted != nullptr       ? pasted->GetCurrentBitmap()
                                      : m_pGallery != nullptr ? m_pGallery->GetSelectedItem().picture
                                                              : nullptr;
    if (picture == nullptr)
        return false;
    // The object's rectangle and its picture both take their size from box, so they agree even
    // where that differs from the picture's own size.
    const plat::Rect box = PlacementBox(CellAt(point), picture->GetSize(), CellSize());
    std::unique_ptr<plat::MonoBitmap> boxed = BoxedPicture(*picture, box.GetSize());
    std::unique_ptr<CQuObject> object = boxed != nullptr ? NewObject(OBJ_KIND_BITMAP, box) : nullptr;
    if (object == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return false;
    }
    object->SetCurrentBitmap(std::move(boxed));
    if (!TrackNewObject(*object, point))
        return false;
    return PlaceNewObject(std::move(object));
}

bool CViewEdit::InsertLinkedObject(const plat::Point& point, const CQuObject* pasted)
{
    const CQuObject* model = pasted != nullptr       ? pasted
                             : m_pGallery != nullptr ? m_pGallery->GetSelectedItem().object
                                                     : nullptr;
    if (model == nullptr)
        return false;
    if (m_env.m_bDisplayLoaded && m_layoutHooks.readDOList)
        m_layoutHooks.readDOList();

    const plat::Size cell = CellSize();
    const plat::Point at = CellAt(point);
    const bool fourState = IsSymbolObject(model, false);
    const int n = static_cast<int>(model->GetText().size());
    const plat::Size size = fourState ? model->GetRect().GetSize() : plat::Size{n * cell.cx, 2 * cell.cy};
    // Whole cells to the left of the pointer, as in the text insertion: a symbol 32 wide with
    // cells of 8 gives (4 - 1) / 2 = 1. The test of cell.cx avoids a division by zero.
    const int cellsLeft = fourState ? (cell.cx > 0 ? (size.cx / cell.cx - 1) / 2 : 0) : (n - 1) / 2;
    const plat::Rect rect = plat::Rect::FromPointSize({at.x - cellsLeft * cell.cx, at.y}, size);

    std::unique_ptr<CQuObject> object;
    try {
        object = std::make_unique<CQuObject>(*model);
    } catch (const std::bad_alloc&) {
        object.reset();
    }
    // A text's rectangle was sized from its character count, so its picture is rendered anew to go
    // with it; a failure drops the copy and leads to the message below. A four-state object keeps
    // what the copy gave it.
    if (object != nullptr && !fourState) {
        std::unique_ptr<plat::MonoBitmap> picture = RenderText(model->GetText());
        if (picture == nullptr)
            object.reset();
        else
            object->SetCurrentBitmap(std::move(picture));
    }
    if (object == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return false;
    }
    object->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    if (!TrackNewObject(*object, point))
        return false;

    // Better the host's matrix of data objects than an object no data
    // object of the device would fit.
    if (m_layoutHooks.hasCompatibleDO && !m_layoutHooks.hasCompatibleDO(*object) &&
        plat::MessageBoxId(IDS_NO_FITTING_DO, plat::MsgButtons::YesNo, plat::MsgIcon::Question) ==
            plat::MsgAnswer::Yes) {
        // Yes gives up the insertion and opens the matrix if the host has one; any other answer
        // goes on to place the object.
        if (m_layoutHooks.popupMatrix)
            m_layoutHooks.popupMatrix();
        return false;
    }
    return PlaceNewObject(std::move(object));
}

// The object must lie in the band and meet no other object, the title and
// bottom lines included.
bool CViewEdit::PlaceNewObject(std::unique_ptr<CQuObject> object)
{
    CDisplayPage* page = GetCurrentPage();
    if (page == nullptr)
        return false;
    const plat::Rect rc = object->GetRect();
    const plat::Rect band = GetEditableBand();
    if (rc.IsRectEmpty() || rc.left < band.left || rc.top < band.top || rc.right > band.right ||
        rc.bottom > band.bottom) {
        // A top within the first cell row is reported as an overlap: with cells 8 high, tops 0 to
        // 7 count as overlap, while -1 counts as off the band.
        plat::MessageBoxId(rc.top < CellSize().cy && rc.top >= 0 ? IDS_PLACE_OVERLAP : IDS_PLACE_OFF_BAND);
        return false;
    }
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        plat::Rect common;
        if (common.IntersectRect(page->GetObjectAt(i)->GetRect(), rc)) {
            plat::MessageBoxId(IDS_PLACE_OVERLAP);
            return false;
        }
    }
    page->AddObject(std::move(object));
    // The page owns the object by now, so it is selected by index; taking the last one relies on
    // AddObject appending.
    SelectDisplayObject(page->GetObjectCount() - 1, false);
    return true;
}
