/*
 * Lists the data objects that fit one display object and links the object to the row confirmed
 * with OK. The constructor may first have the list read from the device, then fills the rows
 * through ListLinkRows and sizes the columns; accept() turns the selected row back into a cache
 * index and lets ApplyLink make the change inside a page transaction. Rows are tied to the cache
 * by position, so its entries must keep their order while the dialog is open. The dialog moves
 * beside the object at its first show.
 */
#include "editview/dialogs/linkdlg.h"

#include "editview/canvas/screenfit.h"
#include "editview/dialogs/dialogtext.h"
#include "editview/dialogs/linkchoice.h"
#include "editview/dialogs/rowlistctrl.h"
#include "model/docache.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

constexpr int IDS_COLUMN_GROUP = 3025; // the three column titles, 3025 to 3027
constexpr int IDS_SELECT_DATA_OBJECT = 3113;
// The least widths; the routing column is as wide as its texts.
const std::vector<int> kColumnWidths = {117, 117, 116, 0};
// Between the object and the dialog.
constexpr int kGap = 4;

} // namespace

CDataObjectLinkDlg::CDataObjectLinkDlg(CQuObject* pObject, const LinkDialogContext& context, QWidget* pParent)
    : QDialog(pParent), m_pObject(pObject), m_context(context)
{
    SetTitle(this, IDD, IDS_LINK_DIALOG_TITLE);
    auto* layout = new QVBoxLayout(this);
    m_pList = Named(new CRowListCtrl(this), IDC_ROW_LIST);
    QStringList titles;
    for (int column = 0; column < 3; ++column)
        titles << ResText(IDS_COLUMN_GROUP + column);
    titles << ResText(IDS_COLUMN_ROUTING);
    m_pList->setHeaderLabels(titles);
    layout->addWidget(m_pList);

    AddButtons(this, layout);

    // FillRows() takes the entries as the cache holds them at that moment, so a needed read has to
    // come first.
    if (m_context.displayLoaded && m_context.cache != nullptr && !m_context.cache->m_bDOListCurrent &&
        m_context.readDOList)
        m_context.readDOList();
    FillRows();

    // Comes after the rows are in, since the width of the routing column follows from their texts.
    m_pList->FitColumns(kColumnWidths);
    int columnsWidth = 0;
    for (int column = 0; column < m_pList->columnCount(); ++column)
        columnsWidth += m_pList->columnWidth(column);
    // Wide enough to show the columns whole beside a scroll bar.
    m_pList->setMinimumWidth(columnsWidth + 2 * m_pList->frameWidth() +
                             m_pList->verticalScrollBar()->sizeHint().width());
}

CDataObjectLinkDlg::~CDataObjectLinkDlg() = default;

void CDataObjectLinkDlg::FillRows()
{
    if (m_context.cache == nullptr || m_pObject == nullptr)
        return;
    const LinkRows rows = ListLinkRows(*m_context.cache, *m_pObject,
                                       {m_context.geometry.charWidth, m_context.geometry.charHeight});
    m_arrRowEntries = rows.entries;
    for (const int i : rows.entries) {
        const CDOEntry& entry = m_context.cache->GetEntries()[static_cast<std::size_t>(i)];
        m_pList->AddRow(
            {plat::Shown(entry.strGroup), plat::Shown(entry.strText), plat::Shown(entry.strType),
             entry.IsRoutedAt(m_context.operatingLevel) ? QString() : ResText(IDS_NOT_ROUTED_HERE)});
    }
    // A link that is not offered stays as it is until OK: nothing is chosen.
    if (rows.preselected >= 0)
        m_pList->SelectRow(rows.preselected);
}

void CDataObjectLinkDlg::accept()
{
    const int row = m_pList->GetSelectedRow();
    // Without a cache or an object the row table is empty, so this return also guards the two
    // pointers used below.
    if (row < 0 || row >= static_cast<int>(m_arrRowEntries.size())) {
        plat::MessageBoxId(IDS_SELECT_DATA_OBJECT, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        m_pList->setFocus();
        return;
    }
    const int entry = m_arrRowEntries[static_cast<std::size_t>(row)];
    std::optional<CPageTransaction> edit;
    // The transaction has to be open before ApplyLink changes the object, or the change would lie
    // outside the undo step.
    if (m_context.pages != nullptr)
        edit.emplace(*m_context.pages, m_context.undoLevels);
    ApplyLink(*m_pObject, *m_context.cache, entry, {m_context.geometry.Columns(), m_context.renderText});
    if (edit)
        edit->CommitIfChanged();
    // The link is made all the same: the engineering tool may route the data object before the next load.
    if (!m_context.cache->GetEntries()[static_cast<std::size_t>(entry)].IsRoutedAt(m_context.operatingLevel))
        plat::MessageBoxId(IDS_LINK_NOT_ROUTED, plat::MsgButtons::Ok, plat::MsgIcon::Information);
    QDialog::accept();
}

void CDataObjectLinkDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // QDialog::showEvent has centred the dialog by now, and PlaceBesideObject() builds on that
    // left edge. The flag limits the move to the first show, so showing the dialog again does not
    // undo a move made by the user.
    if (!m_bPlaced) {
        m_bPlaced = true;
        PlaceBesideObject();
    }
}

QRect CDataObjectLinkDlg::WorkArea() const
{
    if (m_context.workArea.isValid())
        return m_context.workArea;
    // screenAt() gives null when the anchor's centre lies on no screen; the dialog's own screen
    // then serves.
    const QScreen* screen =
        m_context.anchor ? QGuiApplication::screenAt(m_context.anchor->center()) : nullptr;
    if (screen == nullptr)
        screen = this->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void CDataObjectLinkDlg::PlaceBesideObject()
{
    if (!m_context.anchor)
        return;
    const QRect area = WorkArea();
    if (!area.isValid())
        return;
    move(PlaceBeside(*m_context.anchor, frameGeometry(), area));
}

QPoint CDataObjectLinkDlg::PlaceBeside(const QRect& anchor, const QRect& frame, const QRect& workArea)
{
    // QRect::bottom() is the last row inside the rectangle, hence the 1. An anchor at top 100 and
    // 20 high ends at 119, so the dialog starts at 124 and rows 120 to 123 stay free.
    const int below = anchor.bottom() + 1 + kGap;
    const int above = anchor.top() - frame.height() - kGap;
    const int top = anchor.top() < workArea.top() + workArea.height() / 2 ? below : above;
    return KeepOnScreen(QRect(QPoint(frame.left(), top), frame.size()), workArea);
}
