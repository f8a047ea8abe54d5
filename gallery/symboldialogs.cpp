/*
 * The dialogs for naming, copying and creating symbols and for choosing a gallery. They share a
 * GalleryDialogContext, which carries the library, the settings, the cell size and callbacks into
 * the gallery view. The name and new-symbol dialogs check their entries in accept, stay open with
 * a message and the focus on the faulty field when one is refused, and otherwise leave the results
 * in members for the caller. The selection dialog acts itself: it closes, changes the selected
 * gallery in the settings and calls for the load. Lists and combos rely on row numbers matching
 * library or settings order.
 */
#include "gallery/symboldialogs.h"

#include "editview/dialogs/dialogtext.h"
#include "editview/dialogs/keptentryspinbox.h"
#include "gallery/symbollibrary.h"
#include "gallery/symbolname.h"
#include "gallery/viewgallery.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"
#include "model/objectkind.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/gallerydialogids.h"
#include "res/resourceids.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These limits serve both the boxes' range and the message that names it.
constexpr int kMinCells = 1;
constexpr int kMaxCells = 8;

QSpinBox* AddCells(QFormLayout* form, int id)
{
    // One id names the box and also selects its label text.
    auto* spin = Named(new KeptEntrySpinBox, id);
    spin->setRange(kMinCells, kMaxCells);
    spin->setValue(kMinCells);
    form->addRow(ResText(id), spin);
    return spin;
}

// A cell count out of its range, named with the range; false when one is.
bool CellsInRange(std::initializer_list<QSpinBox*> spins)
{
    // Stops at the first box out of range, so one message is shown at a time. An entry of 9 is
    // refused with the range 1 to 8.
    for (QSpinBox* spin : spins) {
        if (!spin->hasAcceptableInput()) {
            plat::MessageBoxFormat(IDS_INT_RANGE,
                                   plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning}, kMinCells,
                                   kMaxCells);
            spin->setFocus();
            spin->selectAll();
            return false;
        }
    }
    return true;
}

// The typed name checked; on a refusal the message is shown and the edit takes the focus.
SymbolNameCheck CheckEntered(QLineEdit* edit)
{
    // The name must fit the current code page. Callers keep check.name, the checked form, and not
    // the text of the edit.
    SymbolNameCheck check = CheckSymbolName(edit->text().toStdU16String(), plat::CodePage::Current());
    if (!check.IsOk()) {
        plat::MessageBoxId(check.messageId);
        edit->setFocus();
    }
    return check;
}

// Whether a symbol of the gallery shown has exactly that name.
bool IsShownNameUsed(const CSymbolLibrary& library, const std::string& name)
{
    // Compares the names byte for byte, so "Pump" and "pump" count as different. The items are
    // those in memory; other galleries are asked through IsSymbolTextUsed.
    return std::ranges::any_of(library.m_arrItems,
                               [&name](const CGalleryItem& item) { return item.strText == name; });
}

// A new symbol's typed name: kept in name when it is well formed and no
// symbol of the gallery shown has it; a name in use empties name.
bool TakeNewName(QLineEdit* edit, const CSymbolLibrary& library, std::string& name)
{
    // A malformed name leaves name as it was, unlike one in use.
    const SymbolNameCheck check = CheckEntered(edit);
    if (!check.IsOk())
        return false;
    if (IsShownNameUsed(library, check.name)) {
        name.clear();
        plat::MessageBoxId(IDS_GAL_NAME_USED);
        edit->setFocus();
        return false;
    }
    name = check.name;
    return true;
}

// Cells times cell size: 3 by 2 cells of 8 x 8 give 24 x 16. The entries must have passed
// CellsInRange before.
plat::Size SymbolSize(const QSpinBox* cellsX, const QSpinBox* cellsY, plat::Size cell)
{
    return {cellsX->value() * cell.cx, cellsY->value() * cell.cy};
}

} // namespace

// The context points to the library and the settings, and its callbacks hold the gallery by
// reference, so all three must outlive it. The cell size is copied. loadStateGallery is not set
// here, and CSelectGalleryDlg tests it before calling.
GalleryDialogContext MakeGalleryDialogContext(CViewGallery& gallery, CEditorSettings& settings,
                                              const CDeviceEnvironment& env)
{
    GalleryDialogContext context;
    context.library = &gallery.Library();
    context.settings = &settings;
    context.cell = {env.m_geometry.charWidth, env.m_geometry.charHeight};
    context.querySaveEditedSymbol = [&gallery] { return gallery.QuerySaveEditedSymbol(); };
    context.loadGallery = [&gallery] { gallery.LoadGallery(); };
    return context;
}

// Mode and kind are fixed for the dialog's life: the kind of the selected gallery decides which
// targets are offered, the mode whether one can be chosen.
CSymbolNameDlg::CSymbolNameDlg(int mode, const std::string& caption, const std::string& oldName,
                               const GalleryDialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_nMode(mode), m_strOldName(oldName),
      m_bDynGallery(context.settings->IsBmlGallerySelected())
{
    SetTitle(this, IDD_SYMBOL_NAME);
    setWindowTitle(plat::Shown(caption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* oldEdit = Named(new QLineEdit(plat::Shown(m_strOldName)), IDC_OLD_NAME);
    oldEdit->setReadOnly(true);
    form->addRow(ResText(IDC_OLD_NAME), oldEdit);
    m_pNewName = Named(new QLineEdit, IDC_NEW_NAME);
    form->addRow(ResText(IDC_NEW_NAME), m_pNewName);

    // The galleries of the shown one's kind, in list order: the combo must not sort.
    m_cbGallery = Named(new QComboBox, IDC_TARGET_GALLERY);
    const CSymbolLibrary& library = *m_context.library;
    const std::string prefix = m_bDynGallery ? "bml" : "bmp";
    // Stays -1, which selects no row, when the selected gallery is not in the list.
    int shown = -1;
    for (int i = 0; i < library.GetGalleryCount(); ++i) {
        const CGalleryEntry& gallery = library.m_arrGalleries[static_cast<std::size_t>(i)];
        if (!gallery.strPath.starts_with(prefix))
            continue;
        // The count before the entry is added is the row it will get.
        if (gallery.strPath == m_context.settings->m_strSelGallery)
            shown = m_cbGallery->count();
        // Leads from a combo row back to the library's index: with two dynamic galleries ahead of
        // two static ones, the static rows 0 and 1 stand for 2 and 3. It must grow in step with
        // the combo.
        m_arrEntryGalleries.push_back(i);
        m_cbGallery->addItem(plat::Shown(gallery.strTitle));
    }
    m_cbGallery->setCurrentIndex(shown);
    // Outside copying the combo just shows where the symbol lies.
    m_cbGallery->setEnabled(m_nMode == SYMNAME_COPY);
    form->addRow(ResText(IDC_TARGET_GALLERY), m_cbGallery);
    AddButtons(this, layout);
    m_pNewName->setFocus();
}

// Checks the form of the name first, then whether it is free in the target gallery, and closes the
// dialog when both hold.
void CSymbolNameDlg::accept()
{
    const SymbolNameCheck check = CheckEntered(m_pNewName);
    if (!check.IsOk())
        return;
    m_strNewName = check.name;
    const std::string& shown = m_context.settings->m_strSelGallery;
    const int entry = m_cbGallery->currentIndex();
    // Without a usable row the target falls back to the selected gallery.
    std::string target = shown;
    if (entry >= 0 && static_cast<std::size_t>(entry) < m_arrEntryGalleries.size())
        target =
            m_context.library->m_arrGalleries[static_cast<std::size_t>(m_arrEntryGalleries[entry])].strPath;
    // An empty target stands for the selected gallery, here and in the result. Its names are
    // checked against the loaded items, those of another gallery through the library.
    if (target == shown)
        target.clear();
    // The symbol's own name counts too: a rename to it changes nothing.
    const bool used = target.empty() ? IsShownNameUsed(*m_context.library, m_strNewName)
                                     : m_context.library->IsSymbolTextUsed(target, m_strNewName);
    if (used) {
        plat::MessageBoxId(IDS_GAL_NAME_USED);
        m_pNewName->setFocus();
        return;
    }
    // Set after the last check, so a refused entry does not change the target handed out.
    m_strTargetGallery = target;
    QDialog::accept();
}

CNewSymbolDlg::CNewSymbolDlg(const GalleryDialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    SetTitle(this, IDD_NEW_SYMBOL);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pName = Named(new QLineEdit, IDC_NEW_SYMBOL_NAME);
    form->addRow(ResText(IDC_NEW_SYMBOL_NAME), m_pName);
    m_pCellsX = AddCells(form, IDC_NEW_SYMBOL_CELLS_X);
    m_pCellsY = AddCells(form, IDC_NEW_SYMBOL_CELLS_Y);
    AddButtons(this, layout);
}

// The sizes are checked before the name, and the first refusal returns, so the user gets one
// message for each attempt.
void CNewSymbolDlg::accept()
{
    if (!CellsInRange({m_pCellsX, m_pCellsY}))
        return;
    if (!TakeNewName(m_pName, *m_context.library, m_strName))
        return;
    m_sizeSymbol = SymbolSize(m_pCellsX, m_pCellsY, m_context.cell);
    QDialog::accept();
}

CNewDynamicSymbolDlg::CNewDynamicSymbolDlg(const GalleryDialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    SetTitle(this, IDD_NEW_DYN_SYMBOL);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pName = Named(new QLineEdit, IDC_NEW_DYN_NAME);
    form->addRow(ResText(IDC_NEW_DYN_NAME), m_pName);
    // In the table's order: the combo must not sort.
    m_cbKind = Named(new QComboBox, IDC_NEW_DYN_KIND);
    // Names and kinds are parallel lists in the settings: the row chosen here is later used as
    // index into m_arrObjectKinds.
    for (const std::string& name : m_context.settings->m_arrObjectKindNames)
        m_cbKind->addItem(plat::Shown(name));
    // With no kinds there is no row to select, and accept refuses with its own message.
    m_cbKind->setCurrentIndex(m_cbKind->count() > 0 ? 0 : -1);
    form->addRow(ResText(IDC_NEW_DYN_KIND), m_cbKind);
    m_pCellsX = AddCells(form, IDC_NEW_DYN_CELLS_X);
    m_pCellsY = AddCells(form, IDC_NEW_DYN_CELLS_Y);
    AddButtons(this, layout);
    // Connected after the combo is filled, so filling it does not run the handler; the direct call
    // below sets the boxes for the first kind.
    connect(m_cbKind, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeKind(); });
    OnSelChangeKind();
}

void CNewDynamicSymbolDlg::OnSelChangeKind()
{
    // Only the four-state object takes its size from here.
    const auto& kinds = m_context.settings->m_arrObjectKinds;
    // The row is tested against the kinds as well, since the combo was filled from the names and
    // the two lists could differ in length. Without a valid row both boxes are disabled.
    const int entry = m_cbKind->currentIndex();
    const bool sized = entry >= 0 && static_cast<std::size_t>(entry) < kinds.size() &&
                       kinds[static_cast<std::size_t>(entry)] == OBJ_KIND_SYMBOL;
    m_pCellsX->setEnabled(sized);
    m_pCellsY->setEnabled(sized);
}

void CNewDynamicSymbolDlg::accept()
{
    if (!CellsInRange({m_pCellsX, m_pCellsY}))
        return;
    if (!TakeNewName(m_pName, *m_context.library, m_strName))
        return;
    const auto& kinds = m_context.settings->m_arrObjectKinds;
    const int entry = m_cbKind->currentIndex();
    // Guards the index below: -1 from an empty combo, or a name without a kind, ends here with the
    // dialog still open.
    if (entry < 0 || static_cast<std::size_t>(entry) >= kinds.size()) {
        plat::MessageBoxId(IDS_GAL_NO_KIND);
        m_cbKind->setFocus();
        return;
    }
    m_nKind = static_cast<int>(kinds[static_cast<std::size_t>(entry)]);
    // Set for all kinds, including those whose size boxes are disabled; for them it holds the cell
    // counts left in the boxes.
    m_sizeSymbol = SymbolSize(m_pCellsX, m_pCellsY, m_context.cell);
    QDialog::accept();
}

// The mode decides both which galleries are listed and which setting is marked here and changed in
// accept.
CSelectGalleryDlg::CSelectGalleryDlg(int mode, const GalleryDialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_nMode(mode)
{
    SetTitle(this, IDD_SELECT_GALLERY);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // In gallery-list order: the list must not sort.
    m_lbGalleries = Named(new QListWidget, IDC_GALLERY_LIST);
    m_lbGalleries->setSelectionMode(QAbstractItemView::SingleSelection);
    const CSymbolLibrary& library = *m_context.library;
    // In state mode the marked entry is m_strSelDynGallery, which names a static gallery in spite
    // of its name.
    const std::string& current = m_nMode == GALSEL_STATE_FOLDER ? m_context.settings->m_strSelDynGallery
                                                                : m_context.settings->m_strSelGallery;
    // Rows are added without a gap from FirstListed on, which lets accept turn a row back into an
    // index by adding the same start.
    for (int i = FirstListed(); i < library.GetGalleryCount(); ++i) {
        const CGalleryEntry& gallery = library.m_arrGalleries[static_cast<std::size_t>(i)];
        m_lbGalleries->addItem(plat::Shown(gallery.strTitle));
        // The entry just added is the last row.
        if (gallery.strPath == current)
            m_lbGalleries->setCurrentRow(m_lbGalleries->count() - 1);
    }
    form->addRow(ResText(IDC_GALLERY_LIST), m_lbGalleries);
    AddButtons(this, layout);
    // A double click chooses the entry, as in the desktop's other lists.
    connect(m_lbGalleries, &QListWidget::itemDoubleClicked, this, &CSelectGalleryDlg::accept);
}

// The lower bound of 0 keeps a negative count from becoming a negative index.
int CSelectGalleryDlg::FirstListed() const
{
    // The state gallery is a static gallery; the static ones follow the dynamic ones.
    return m_nMode == GALSEL_STATE_FOLDER ? std::max(m_context.library->m_nDynGalleries, 0) : 0;
}

// The dialog is closed first, so the question about unsaved edits and the load run after it has
// gone from the screen. It therefore counts as accepted even when nothing is selected or the user
// declines.
void CSelectGalleryDlg::accept()
{
    QDialog::accept();
    // The selection counts, not the current row, so a list with nothing marked changes nothing.
    const QList<QListWidgetItem*> chosen = m_lbGalleries->selectedItems();
    if (chosen.isEmpty())
        return;
    // With 2 dynamic galleries, row 0 in state mode is gallery 2; in the other modes row and index
    // are the same.
    const int index = FirstListed() + m_lbGalleries->row(chosen.front());
    const CSymbolLibrary& library = *m_context.library;
    if (index < 0 || index >= library.GetGalleryCount())
        return;
    // A copy, so the path stays valid whatever the callbacks do to the library's list.
    const std::string path = library.m_arrGalleries[static_cast<std::size_t>(index)].strPath;
    CEditorSettings& settings = *m_context.settings;
    if (m_nMode == GALSEL_STATE_FOLDER) {
        // Choosing the gallery already in use loads nothing again.
        if (path == settings.m_strSelDynGallery)
            return;
        settings.m_strSelDynGallery = path;
        if (m_context.loadStateGallery)
            m_context.loadStateGallery();
        return;
    }
    if (path == settings.m_strSelGallery)
        return;
    // Asked while the settings still name the old gallery; a refusal leaves selection and edits as
    // they were. Choosing the same gallery returns before this, so it asks nothing.
    if (m_context.querySaveEditedSymbol && !m_context.querySaveEditedSymbol())
        return;
    // Must be set before the load, which is given no path of its own.
    settings.m_strSelGallery = path;
    if (m_context.loadGallery)
        m_context.loadGallery();
}
