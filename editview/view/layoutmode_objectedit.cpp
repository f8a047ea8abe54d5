// Layout mode edits the one selected object: the text of a text
// object (the title on every page), the properties of a four-state or data
// object in its kind's dialog, and its link to a data object of the device.
// After a dialog the object is laid out for its new text: a text of n bytes
// takes n cells by two cell rows from its top-left corner. A layout that
// does not fit puts the page back as it was before the dialog.
#include "editview/canvas/layoutplacement.h"
#include "editview/dialogs/linkchoice.h"
#include "editview/dialogs/linkdlg.h"
#include "editview/dialogs/objectdlg.h"
#include "editview/dialogs/objectfields.h"
#include "editview/dialogs/textentrydlg.h"
#include "editview/view/editcommands.h"
#include "editview/view/layoutmode.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/docache.h"
#include "model/editorsettings.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "platform/mbcsstring.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

namespace {

constexpr int kTitleLine = 0;
constexpr int kBottomLine = 1;
// A value object's parameter 2 once it is linked to a data object of
// information kind 7, whose display format the user has to choose.
constexpr std::uint32_t kInfoKindWithFormat = 7;

bool IsLinkedKind(std::uint16_t kind)
{
    return kind > OBJ_KIND_BITMAP;
}

bool IsFourState(std::uint16_t kind)
{
    return kind == OBJ_KIND_SYMBOL || kind == OBJ_KIND_SYMBOL2;
}

// Where object i of the page goes with text, and its picture; the message
// that refuses it, 0 when it fits.
struct TextLayout
{
    plat::Rect rect;
    std::unique_ptr<plat::MonoBitmap> picture;
    int refusal = 0;
};

TextLayout LayOutText(const CViewEdit& view, const CDisplayPage& page, int i, const std::string& text)
{
    const plat::DisplayGeometry& g = view.GetPages().GetGeometry();
    const plat::Rect old = page.GetObjectAt(i)->GetRect();
    TextLayout layout;
    layout.rect = {old.left, old.top, old.left + static_cast<int>(text.size()) * g.charWidth,
                   old.top + 2 * g.charHeight};
    const plat::Rect& rc = layout.rect;
    if (rc.left < 0 || rc.top < 0 || rc.right > g.width || rc.bottom > g.height) {
        layout.refusal = IDS_PLACE_OFF_BAND;
        return layout;
    }
    for (int j = 0; j < page.GetObjectCount(); ++j) {
        plat::Rect common;
        if (j != i && common.IntersectRect(page.GetObjectAt(j)->GetRect(), rc)) {
            layout.refusal = IDS_PLACE_OVERLAP;
            return layout;
        }
    }
    layout.picture = view.RenderText(text);
    if (layout.picture == nullptr)
        layout.refusal = IDS_CANNOT_MAKE_OBJECT;
    return layout;
}

// The one selected object's index, -1 unless exactly one is selected.
int SingleSelection(const CDisplayPage* page)
{
    return page != nullptr && page->GetSelectedCount() == 1 ? page->GetFirstSelectedIndex() : -1;
}

} // namespace

int CLayoutMode::RunEditDialog(QDialog& dialog)
{
    return m_layoutHooks.runEditDialog ? m_layoutHooks.runEditDialog(dialog) : dialog.exec();
}

void CLayoutMode::UpdateEditSelected(plat::CmdUI& ui) const
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    const int i = SingleSelection(page);
    ui.Enable(m_view.IsModeInForce(*this) && i >= 0 && i != kBottomLine &&
              page->GetObjectAt(i)->GetKind() != OBJ_KIND_BITMAP);
}

void CLayoutMode::UpdateEditLink(plat::CmdUI& ui) const
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    const int i = SingleSelection(page);
    ui.Enable(m_view.IsModeInForce(*this) && m_view.m_bActivePane && m_view.GetPages().IsDocOpen() &&
              i >= 0 && IsLinkedKind(page->GetObjectAt(i)->GetKind()));
}

void CLayoutMode::EditSelected()
{
    const CDisplayPage* page = m_view.GetCurrentPage();
    const int i = SingleSelection(page);
    if (i < 0 || i == kBottomLine)
        return;
    const std::uint16_t kind = page->GetObjectAt(i)->GetKind();
    if (IsLinkedKind(kind))
        EditProperties();
    else if (kind == OBJ_KIND_TEXT)
        EditText();
}

void CLayoutMode::EditText()
{
    CDisplayPage* page = m_view.GetCurrentPage();
    const int i = SingleSelection(page);
    if (!m_view.GetPages().IsDocOpen() || i < 0 || i == kBottomLine ||
        page->GetObjectAt(i)->GetKind() != OBJ_KIND_TEXT)
        return;
    CQuObject& object = *page->GetObjectAt(i);
    const plat::Rect old = object.GetRect();
    const plat::Size cell = CellSize();
    const bool title = i == kTitleLine;

    // The room ends at the display's edge or at the first object to the
    // right in the text's first row; the title has its fixed cells.
    const int right =
        title ? old.left + CDisplayPage::kTitleCells * cell.cx : m_view.GetPages().GetGeometry().width;
    const int room = TextRoom(*page, old.TopLeft(), cell, right, 1, &object);
    if (room <= 0) {
        plat::MessageBoxId(IDS_PLACE_OVERLAP);
        return;
    }
    const QImage* ok = m_layoutHooks.loadBitmap ? m_layoutHooks.loadBitmap(IDB_BUTTON_OK) : nullptr;
    const QImage* cancel = m_layoutHooks.loadBitmap ? m_layoutHooks.loadBitmap(IDB_BUTTON_CANCEL) : nullptr;
    const QPoint at = m_view.viewport()->mapToGlobal(
        m_view.LogicalRect(ClientRectOf({old.left, old.top, old.left, old.top})).topLeft());
    CTextEntryDlg dlg(at.x(), at.y(), object.GetText(), room, m_env.m_pCharDefTable.get(), {ok, cancel},
                      &m_view);
    if (RunEditDialog(dlg) != QDialog::Accepted || dlg.m_strEntryText.empty())
        return;
    const std::string text = title ? CDisplayPage::FitLineText(CMbcsString(dlg.m_strEntryText).ToUpper(),
                                                               CDisplayPage::kTitleCells)
                                   : dlg.m_strEntryText;
    // An OK that keeps the text is no edit.
    if (text == object.GetText())
        return;

    TextLayout layout = LayOutText(m_view, *page, i, text);
    if (layout.refusal != 0) {
        plat::MessageBoxId(layout.refusal);
        return;
    }
    CPageTransaction edit = m_view.EditPage();
    object.SetRect(layout.rect.left, layout.rect.top, layout.rect.right, layout.rect.bottom);
    object.SetCurrentBitmap(std::move(layout.picture));
    object.SetText(text);
    if (title)
        m_view.GetPages().CopyTitleToAllPages();
    edit.Commit();
    RedrawDisplay(old);
    RedrawDisplay(layout.rect);
}

bool CLayoutMode::RefitObjectText(int i, CPageTransaction& before)
{
    CQuObject& object = *m_view.GetCurrentPage()->GetObjectAt(i);
    const plat::Rect old = object.GetRect();
    TextLayout layout = LayOutText(m_view, *m_view.GetCurrentPage(), i, object.GetText());
    if (layout.refusal != 0) {
        before.Rollback();
        m_view.viewport()->update();
        plat::MessageBoxId(layout.refusal);
        return false;
    }
    object.SetRect(layout.rect.left, layout.rect.top, layout.rect.right, layout.rect.bottom);
    object.SetCurrentBitmap(std::move(layout.picture));
    RedrawDisplay(old);
    RedrawDisplay(layout.rect);
    return true;
}

void CLayoutMode::MarkDialogResult(CPageTransaction& before)
{
    // An OK that left the page as it was is no change: no undo step, and the
    // document stays as saved.
    if (m_view.GetCurrentPage()->HasSameContent(*before.GetSnapshot()))
        before.Rollback();
    else
        before.Commit();
}

void CLayoutMode::EditProperties()
{
    const int i = SingleSelection(m_view.GetCurrentPage());
    if (i < 0 || !IsLinkedKind(m_view.GetCurrentPage()->GetObjectAt(i)->GetKind()))
        return;
    CQuObject& object = *m_view.GetCurrentPage()->GetObjectAt(i);
    const CDOCache* cache = m_layoutHooks.doCache;
    // A value object's formats are its data object's: none to offer without one.
    if (object.GetKind() == OBJ_KIND_WERT && object.GetLink() == 0) {
        plat::MessageBoxId(IDS_VALUE_NOT_LINKED, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        return;
    }
    CPageTransaction before(m_view.GetPages(), m_settings.m_nUndoLevels, CPageTransaction::Step::None);
    if (before.GetSnapshot() == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return;
    }
    ObjectDialogContext context;
    context.pages = &m_view.GetPages();
    context.undoLevels = m_settings.m_nUndoLevels;
    context.operatingLevel = m_env.m_nOperatingLevel;
    context.displayLoaded = m_env.m_bDisplayLoaded;
    context.doEntries = cache != nullptr ? &cache->GetEntries() : nullptr;
    context.displayWidth = m_view.GetPages().GetGeometry().width;
    context.cell = CellSize();
    const std::uint32_t displayTypes = cache != nullptr ? cache->FindDisplayTypes(object.GetLink()) : 0;
    std::unique_ptr<QDialog> dlg = CreateObjectDialog(object, context, displayTypes, &m_view);
    if (dlg == nullptr || RunEditDialog(*dlg) != QDialog::Accepted)
        return;

    if (object.GetKind() == OBJ_KIND_BMWERT) {
        const int width =
            BmValueWidth(object.GetParam2(), object.GetParam1(), m_view.GetPages().GetGeometry().Columns());
        // The text is laid out anew only for a new width.
        if (width != object.GetLength()) {
            object.SetLength(static_cast<std::uint16_t>(width));
            object.SetText(FitToCells(object.GetText(), width));
        }
    }
    if (object.GetText() != before.GetSnapshot()->GetObjectAt(i)->GetText() && !RefitObjectText(i, before))
        return;
    MarkDialogResult(before);
}

void CLayoutMode::EditLink()
{
    const int i = SingleSelection(m_view.GetCurrentPage());
    if (i < 0 || !IsLinkedKind(m_view.GetCurrentPage()->GetObjectAt(i)->GetKind()))
        return;
    CPageTransaction before(m_view.GetPages(), m_settings.m_nUndoLevels, CPageTransaction::Step::None);
    if (before.GetSnapshot() == nullptr) {
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return;
    }
    CQuObject& object = *m_view.GetCurrentPage()->GetObjectAt(i);
    const std::uint32_t link = object.GetLink();
    LinkDialogContext context;
    context.pages = &m_view.GetPages();
    context.undoLevels = m_settings.m_nUndoLevels;
    context.cache = m_layoutHooks.doCache;
    context.readDOList = m_layoutHooks.readDOList;
    context.displayLoaded = m_env.m_bDisplayLoaded;
    context.operatingLevel = m_env.m_nOperatingLevel;
    context.geometry = m_view.GetPages().GetGeometry();
    context.renderText = [this](const std::string& text) { return m_view.RenderText(text); };
    const QRect shown = m_view.LogicalRect(ClientRectOf(object.GetRect()));
    context.anchor = QRect(m_view.viewport()->mapToGlobal(shown.topLeft()), shown.size());
    CDataObjectLinkDlg dlg(&object, context, &m_view);
    if (RunEditDialog(dlg) != QDialog::Accepted) {
        // A cancelled dialog leaves the link as it was, whatever it did to it.
        if (object.GetLink() != link)
            before.Rollback();
        return;
    }
    if (object.GetText() != before.GetSnapshot()->GetObjectAt(i)->GetText()) {
        // A four-state object's text follows its state; its picture keeps its size.
        if (IsFourState(object.GetKind()))
            RedrawDisplay(object.GetRect());
        else if (!RefitObjectText(i, before))
            return;
    }
    MarkDialogResult(before);
    // A value object of the new data object needs its display format chosen.
    const CQuObject& linked = *m_view.GetCurrentPage()->GetObjectAt(i);
    if (linked.GetLink() != link && linked.GetLink() != 0 && linked.GetKind() == OBJ_KIND_WERT &&
        linked.GetParam2() == kInfoKindWithFormat)
        EditProperties();
}
