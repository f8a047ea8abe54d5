// The layout tools' insertions: a text object typed by the user, a bitmap
// object of the gallery's symbol and a linked object copied from a dynamic
// gallery, each dragged into place and checked before it joins the page; or
// the same from a pending paste of a single object.
#include "editview/canvas/gallerylink.h"
#include "editview/canvas/layoutplacement.h"
#include "editview/dialogs/textentrydlg.h"
#include "editview/layout/layouttool.h"
#include "editview/trackers/objecttracker.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/monobitmap.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QDialog>
#include <QPoint>

#include <memory>
#include <new>

namespace {

// Running out of memory becomes a null result here, so callers can tell the user and leave the
// page as it was. Other exceptions pass through.
std::unique_ptr<CQuObject> NewObject(std::uint16_t kind, const plat::Rect& rect)
{
    try {
        return std::make_unique<CQuObject>(kind, rect);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// Null means the user has already been told, whether the picture or the object could not be made,
// so callers just return false without a second message.
std::unique_ptr<CQuObject> CTextTool::MakeTextObject(const std::string& text, const plat::Rect& rect)
{
    std::unique_ptr<plat::MonoBitmap> picture = m_ctx.RenderDeviceText(text);
    std::unique_ptr<CQuObject> object = picture != nullptr ? NewObject(OBJ_KIND_TEXT, rect) : nullptr;
    if (object == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return nullptr;
    }
    object->SetText(text);
    object->SetCurrentBitmap(std::move(picture));
    return object;
}

// A pasted text is dragged into place before it is checked; a typed one goes straight to the
// clicked cell. Either way the object is one cell wide per character and two cells high.
bool CTextTool::InsertText(const plat::Point& point, const CQuObject* pasted)
{
    const plat::Size cell = m_ctx.CellExtent();
    const plat::Point at = m_ctx.CellOf(point);
    std::string text;
    if (pasted != nullptr) {
        text = pasted->GetText();
        if (text.empty())
            return false;
        const int n = static_cast<int>(text.size());
        // The integer division centres the text on the clicked cell, an even length leaning right.
        // With n = 4, cells 8 wide and at.x = 80, one cell goes to the left: the text spans 72 to
        // 104.
        const plat::Rect rect{at.x - (n - 1) / 2 * cell.cx, at.y, at.x - (n - 1) / 2 * cell.cx + n * cell.cx,
                              at.y + 2 * cell.cy};
        std::unique_ptr<CQuObject> object = MakeTextObject(text, rect);
        if (object == nullptr || !TrackNewObject(*object, point))
            return false;
        return PlaceNewObject(std::move(object));
    }
    const CDisplayPage* page = m_ctx.Page();
    if (page == nullptr)
        return false;
    const int room = TextRoom(*page, at, cell, m_ctx.Band().right);
    // Checked before the dialog opens, so nobody types a text that has nowhere to go. The first
    // cell row is refused too: with cells 16 high, y from 0 to 15.
    if (m_ctx.ToDisplay(point).y < cell.cy || room <= 0) {
        plat::MessageBoxId(IDS_PLACE_OVERLAP);
        return false;
    }
    // A cancelled or empty entry inserts nothing.
    if (!AskText(at, room, text) || text.empty())
        return false;
    const int n = static_cast<int>(text.size());
    // Typed text starts at the clicked cell and grows to the right, uncentred: four characters at
    // x = 80 with cells 8 wide span 80 to 112.
    std::unique_ptr<CQuObject> object =
        MakeTextObject(text, {at.x, at.y, at.x + n * cell.cx, at.y + 2 * cell.cy});
    return object != nullptr && PlaceNewObject(std::move(object));
}

bool CTextTool::AskText(const plat::Point& cell, int room, std::string& text)
{
    // The hook may be unset, and calling an empty std::function throws, so it is tested first; the
    // buttons then get null pictures.
    const QImage* ok = m_ctx.Hooks().loadBitmap ? m_ctx.Hooks().loadBitmap(IDB_BUTTON_OK) : nullptr;
    const QImage* cancel = m_ctx.Hooks().loadBitmap ? m_ctx.Hooks().loadBitmap(IDB_BUTTON_CANCEL) : nullptr;
    const QPoint screen = m_ctx.ScreenOf(m_ctx.ToClient(cell));
    CTextEntryDlg dlg(screen.x(), screen.y(), {}, room, m_ctx.Device().m_pCharDefTable.get(), {ok, cancel},
                      m_ctx.DialogParent());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    text = dlg.m_strEntryText;
    return true;
}

bool CBitmapInsertion::InsertBitmap(const plat::Point& point, const CQuObject* pasted)
{
    // A paste takes precedence: if it has no bitmap, nothing is inserted, and the gallery's symbol
    // is not used in its place.
    const plat::MonoBitmap* picture = pasted != nullptr ? pasted->GetCurrentBitmap()
                                      : m_ctx.GetGallery() != nullptr
                                          ? m_ctx.GetGallery()->GetSelectedItem().picture
                                          : nullptr;
    if (picture == nullptr)
        return false;
    const plat::Rect box = PlacementBox(m_ctx.CellOf(point), picture->GetSize(), m_ctx.CellExtent());
    // The object gets a picture of its own, made to the box's size; the gallery's or the paste's
    // picture stays with its owner.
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

bool CLinkedInsertion::InsertLinked(const plat::Point& point, const CQuObject* pasted)
{
    const CQuObject* model = pasted != nullptr               ? pasted
                             : m_ctx.GetGallery() != nullptr ? m_ctx.GetGallery()->GetSelectedItem().object
                                                             : nullptr;
    if (model == nullptr)
        return false;
    // Read before the compatibility question below. A failed read does not stop the insertion.
    if (m_ctx.Device().m_bDisplayLoaded && m_ctx.Hooks().readDOList)
        m_ctx.Hooks().readDOList();

    const plat::Size cell = m_ctx.CellExtent();
    const plat::Point at = m_ctx.CellOf(point);
    const bool fourState = IsSymbolObject(model, false);
    // Signed on purpose: for an empty text (n - 1) / 2 gives 0, where an unsigned count would wrap
    // round.
    const int n = static_cast<int>(model->GetText().size());
    const plat::Size size = fourState ? model->GetRect().GetSize() : plat::Size{n * cell.cx, 2 * cell.cy};
    // A symbol keeps its model's size and is centred by whole cells: 48 pixels at 8 per cell is 6
    // cells, so (6 - 1) / 2 = 2 lie left of the click. The test of cell.cx avoids a division by
    // zero.
    const int cellsLeft = fourState ? (cell.cx > 0 ? (size.cx / cell.cx - 1) / 2 : 0) : (n - 1) / 2;
    const plat::Rect rect = plat::Rect::FromPointSize({at.x - cellsLeft * cell.cx, at.y}, size);
    if (fourState && !SymbolFitsDevice(size, cell))
        return false;

    std::unique_ptr<CQuObject> object;
    try {
        object = std::make_unique<CQuObject>(*model);
    } catch (const std::bad_alloc&) {
        object.reset();
    }
    // Only text is drawn anew in the device's glyphs. If that fails the copy is dropped, so the
    // message below covers both failures.
    if (object != nullptr && !fourState) {
        std::unique_ptr<plat::MonoBitmap> picture = m_ctx.RenderDeviceText(model->GetText());
        if (picture == nullptr)
            object.reset();
        else
            object->SetCurrentBitmap(std::move(picture));
    }
    if (object == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return false;
    }
    // The copy still has its model's rectangle, and TrackNewObject starts the drag from the
    // object's own.
    object->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    if (!TrackNewObject(*object, point))
        return false;

    // Better the host's matrix of data objects than an object no data
    // object of the device would fit.
    if (m_ctx.Hooks().hasCompatibleDO && !m_ctx.Hooks().hasCompatibleDO(*object) &&
        plat::MessageBoxId(IDS_NO_FITTING_DO, plat::MsgButtons::YesNo, plat::MsgIcon::Question) ==
            plat::MsgAnswer::Yes) {
        if (m_ctx.Hooks().popupMatrix)
            m_ctx.Hooks().popupMatrix();
        // Yes abandons the insertion and the copy with it; No goes on to place the object although
        // nothing fits it.
        return false;
    }
    return PlaceNewObject(std::move(object));
}

// The object is changed only when the drag succeeds. The floating hook, when set, replaces the
// built-in tracker.
bool CLayoutTool::TrackNewObject(CQuObject& object, const plat::Point& from)
{
    const plat::Rect start = object.GetRect();
    plat::Rect rc = m_ctx.ToClientRect(start);
    bool placed = false;
    if (m_ctx.Trackers().floating) {
        placed = m_ctx.Trackers().floating(rc, from, -1);
    } else {
        const plat::MonoBitmap* picture = object.GetCurrentBitmap();
        CObjectTracker tracker(
            m_ctx.TrackingGeometry(), OBJ_TRACK_FLOATING, start,
            {{start, picture != nullptr ? std::make_shared<const plat::MonoBitmap>(*picture) : nullptr}});
        placed = m_ctx.TrackObjectDrag(tracker, from, false);
        rc = tracker.m_rect;
    }
    if (!placed)
        return false;
    // Only the corner is taken from the drag. The size comes from the starting rectangle, so the
    // zoom cannot alter it: an object 32 wide stays 32 even if its client rectangle is 64.
    const plat::Point at = m_ctx.ToDisplay(rc.TopLeft());
    object.SetRect(at.x, at.y, at.x + start.Width(), at.y + start.Height());
    return true;
}

// The object must lie in the band and meet no other object, the title and
// bottom lines included.
bool CLayoutTool::PlaceNewObject(std::unique_ptr<CQuObject> object)
{
    CDisplayPage* page = m_ctx.Page();
    if (page == nullptr)
        return false;
    const plat::Rect rc = object->GetRect();
    const plat::Rect band = m_ctx.Band();
    if (rc.IsRectEmpty() || rc.left < band.left || rc.top < band.top || rc.right > band.right ||
        rc.bottom > band.bottom) {
        // A top edge within the first cell row is reported as an overlap, anything else as outside
        // the band. With cells 16 high, tops 0 to 15 give the overlap message, -1 or 16 the other.
        plat::MessageBoxId(rc.top < m_ctx.CellExtent().cy && rc.top >= 0 ? IDS_PLACE_OVERLAP
                                                                         : IDS_PLACE_OFF_BAND);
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
    // Relies on the new object being last in the page's list. CLinkedInsertion::Insert later finds
    // it as the first selected object, so it must be the only one selected.
    m_ctx.SelectObject(page->GetObjectCount() - 1, false);
    return true;
}
