/*
 * Builds the property dialogs of display objects and writes their entries back on OK.
 * CreateObjectDialog picks the class by the object's kind; a constructor copies the object's
 * values into controls, and the object stays unchanged until accept() reads the controls and
 * stores them through EditObject. EditObject wraps the change in a page transaction when the
 * context has a page list, and runs it bare for a template. Controls that a kind lacks stay null
 * pointers, which the reading code tests. The dialogs keep pointers to the object and to what the
 * context refers to, so these must outlive them.
 */
#include "editview/dialogs/objectdlg.h"

#include "editview/dialogs/cellvalidator.h"
#include "editview/dialogs/dialogtext.h"
#include "model/displaypage.h"
#include "model/docache.h"
#include "model/pagelist.h"
#include "model/pagetransaction.h"
#include "model/quobject.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// The dialog and control ids of each data kind; 0 where a kind has no such control.
struct DataDialogIds
{
    // The key IdsOf() searches by.
    int kind;
    int dialog;
    // Serves twice: as the control's id and as the string id of its label.
    int text;
    // With 0 no check box is made, m_pOption stays null and the option keeps its loaded value.
    int option;
    int start;
};
// A further kind needs a row here, a higher array size and a case in CreateObjectDialog.
constexpr std::array<DataDialogIds, 7> kDataDialogs = {{
    {OBJ_KIND_MDTEXT, IDD_DO_MDTEXT, 1052, 1053, 1054},
    {OBJ_KIND_TSWERT, IDD_DO_TSWERT, 1056, 1057, 1058},
    {OBJ_KIND_WERT, IDD_DO_WERT, 1060, 1062, 1063},
    {OBJ_KIND_ZEIT, IDD_DO_ZEIT, 1065, 1068, 1069},
    {OBJ_KIND_BMWERT, IDD_DO_BMWERT, 1071, 1074, 1075},
    {OBJ_KIND_STATUS, IDD_DO_STATUS, 1077, 1078, 1079},
    {OBJ_KIND_VERRIEGELUNG, IDD_DO_VERRIEGELUNG, 1081, 0, 1082},
}};

const DataDialogIds& IdsOf(int kind)
{
    for (const DataDialogIds& ids : kDataDialogs) {
        if (ids.kind == kind)
            return ids;
    }
    // A kind without a row gets the first one, so the reference is valid for whatever kind is
    // passed.
    return kDataDialogs.front();
}

// The state buttons' side; their pictures fit inside it less a margin.
constexpr int kStateButtonSide = 64;
// Taken off on both sides: 64 less 2 times 8 leaves a box of 48 by 48 for the picture.
constexpr int kStateButtonMargin = 8;
constexpr int kNoPictureSide = 10;

QCheckBox* AddCheck(QVBoxLayout* layout, int id, bool checked)
{
    auto* check = Named(new QCheckBox(ResText(id)), id);
    check->setChecked(checked);
    layout->addWidget(check);
    return check;
}

// The validator goes first: it learns the text as it is set, and cuts what
// a keystroke adds to a full field, not what was there.
QLineEdit* CellEdit(const std::string& text, int cells)
{
    auto* edit = new QLineEdit;
    edit->setValidator(new CellValidator(cells, edit));
    edit->setText(plat::Shown(text));
    return edit;
}

// The way back from plat::Shown: what the user typed becomes bytes in the current code page, the
// form the object's texts are stored in.
std::string Entered(const QLineEdit* edit)
{
    return plat::CodePage::Current().FromQString(edit->text());
}

// Runs a change of the object as one edit of the current page when the
// object is on it; a template changes alone.
template <typename Change> void EditObject(const ObjectDialogContext& context, Change change)
{
    // Stays empty for a template. For an object on a page it is opened before the change runs, so
    // that the whole change falls into one undo step.
    std::optional<CPageTransaction> edit;
    if (context.FromView())
        edit.emplace(*context.pages, context.undoLevels);
    // A template's change receives a null page, so a change must not count on having one.
    change(context.FromView() ? context.pages->GetCurrentPage() : nullptr);
    if (edit)
        edit->CommitIfChanged();
}

QPixmap StatePicture(const plat::MonoBitmap* bitmap)
{
    // A state without a picture gets a small white square, so its button still has an icon.
    if (bitmap == nullptr) {
        QPixmap white(kNoPictureSide, kNoPictureSide);
        white.fill(Qt::white);
        return white;
    }
    const int box = kStateButtonSide - 2 * kStateButtonMargin;
    const plat::Size size = FitPictureSize({bitmap->Width(), bitmap->Height()}, {box, box});
    QImage image = bitmap->ToImage().convertToFormat(QImage::Format_RGB32);
    // A bitmap that already has the fitted size is used as it is. Otherwise a side rounded down to
    // 0 is raised to 1, because scaled() returns a null image for an empty size; the fast
    // transformation keeps the pixels hard instead of blending them.
    if (size.cx != bitmap->Width() || size.cy != bitmap->Height())
        image = image.scaled(std::max(1, size.cx), std::max(1, size.cy), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    return QPixmap::fromImage(image);
}

const std::vector<CDOEntry>& Entries(const ObjectDialogContext& context)
{
    // Static, because the function returns a reference and an empty local list would be gone by
    // the time the caller reads it.
    static const std::vector<CDOEntry> none;
    return context.doEntries != nullptr ? *context.doEntries : none;
}

} // namespace

CDataObjectDlg::CDataObjectDlg(CQuObject& object, const ObjectDialogContext& context,
                               std::uint32_t displayTypes, QWidget* parent)
    : QDialog(parent), m_pObject(&object), m_context(context), m_fields(LoadDataFields(object))
{
    const int kind = object.GetKind();
    const DataDialogIds& ids = IdsOf(kind);
    const DataDialogSetup setup = SetupDataDialog(kind, context.FromView(), context.operatingLevel);
    SetTitle(this, ids.dialog);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    // The field takes as many cells as the object is long.
    m_pText = Named(CellEdit(m_fields.text, object.GetLength()), ids.text);
    m_pText->setEnabled(setup.textEditable);
    form->addRow(ResText(ids.text), m_pText);

    if (kind == OBJ_KIND_WERT) {
        m_cbFormat = Named(new QComboBox, IDC_WERT_FORMAT);
        for (const FormatItem& item : FormatItems(displayTypes))
            m_cbFormat->addItem(ResText(item.stringId), item.format);
        // findData() gives -1 when the object's format is not among those offered. That clears the
        // selection the box made by itself with its first item, so no other format is shown as the
        // object's own.
        m_cbFormat->setCurrentIndex(m_cbFormat->findData(m_fields.format));
        m_cbFormat->setEnabled(m_cbFormat->count() > 0);
        form->addRow(ResText(IDC_WERT_FORMAT), m_cbFormat);
        m_pHint = Named(new QLabel, IDC_WERT_HINT);
        m_pHint->setWordWrap(true);
        form->addRow(m_pHint);
        // The selection was made before the signal is connected, so the first hint has to be set
        // by hand; m_pHint must exist by then.
        OnSelChangeFormat();
        connect(m_cbFormat, &QComboBox::currentIndexChanged, this, &CDataObjectDlg::OnSelChangeFormat);
    } else if (kind == OBJ_KIND_ZEIT) {
        const std::array<long, 2> numbers = {m_fields.number1, m_fields.number2};
        for (std::size_t i = 0; i < 2; ++i) {
            const int id = i == 0 ? IDC_ZEIT_NUMBER1 : IDC_ZEIT_NUMBER2;
            // Takes free text: the number and its range are checked in ReadControls() on OK.
            m_pNumbers[i] = Named(new QLineEdit(QString::number(numbers[i])), id);
            form->addRow(ResText(id), m_pNumbers[i]);
        }
    } else if (kind == OBJ_KIND_BMWERT) {
        m_pWidthChoice = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            auto* radio =
                Named(new QRadioButton(ResText(IDC_BMWERT_WIDTH_FIRST + i)), IDC_BMWERT_WIDTH_FIRST + i);
            // The button's id in the group is the width choice itself, 0 or 1, which lets
            // ReadControls() store checkedId() directly.
            m_pWidthChoice->addButton(radio, i);
            layout->addWidget(radio);
        }
        // button() returns null for an id not in the group, so the loaded choice has to be 0 or 1.
        m_pWidthChoice->button(m_fields.widthChoice)->setChecked(true);
    }

    if (ids.option != 0) {
        m_pOption = AddCheck(layout, ids.option, m_fields.option);
        // A hidden box still holds the loaded option and is read back on OK, so the value survives
        // where the user cannot see it.
        m_pOption->setVisible(setup.optionShown);
    }
    m_pStart = AddCheck(layout, ids.start, m_fields.start);
    m_pStart->setEnabled(setup.startEnabled);
    if (kind == OBJ_KIND_WERT)
        m_pFlag = AddCheck(layout, IDC_WERT_FLAG, m_fields.flag);
    AddButtons(this, layout);
}

void CDataObjectDlg::OnSelChangeFormat()
{
    // The index is -1 when no format is selected; the hint is then 0 and the label is emptied.
    const int index = m_cbFormat->currentIndex();
    const int hint = index >= 0 ? FormatHint(m_cbFormat->itemData(index).toInt()) : 0;
    m_pHint->setText(hint != 0 ? ResText(hint) : QString());
}

// Fills fields from the controls and checks them. On a range error it tells the user the limits,
// puts the cursor into the offending control and returns false; fields then holds the rejected
// entries and must not be stored.
bool CDataObjectDlg::ReadControls(DataObjectFields& fields)
{
    // Starting from the loaded values keeps those for which this kind has no control.
    fields = m_fields;
    fields.text = Entered(m_pText);
    if (m_pOption != nullptr)
        fields.option = m_pOption->isChecked();
    fields.start = m_pStart->isChecked();
    if (m_cbFormat != nullptr)
        fields.format = m_cbFormat->currentIndex() >= 0 ? m_cbFormat->currentData().toInt() : 0;
    if (m_pFlag != nullptr)
        fields.flag = m_pFlag->isChecked();
    // checkedId() is -1 when no button is checked; that counts as choice 0.
    if (m_pWidthChoice != nullptr)
        fields.widthChoice = std::max(0, m_pWidthChoice->checkedId());
    // Both number fields are created together, so testing the first covers the second.
    if (m_pNumbers[0] != nullptr) {
        // What is no number at all is out of range too.
        bool ok = false;
        // toLong() returns 0 for text it cannot read, which would look like an entered 0; the flag
        // tells them apart. " 12 " gives 12, "abc" gives -1.
        fields.number1 = m_pNumbers[0]->text().trimmed().toLong(&ok);
        if (!ok)
            fields.number1 = -1;
        fields.number2 = m_pNumbers[1]->text().trimmed().toLong(&ok);
        if (!ok)
            fields.number2 = -1;
    }
    const std::optional<FieldRangeError> error = CheckDataFields(m_pObject->GetKind(), fields);
    if (!error)
        return true;
    plat::MessageBoxFormat(IDS_INT_RANGE, plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning},
                           static_cast<int>(error->low), static_cast<int>(error->high));
    // Looks the control up by its id written as a decimal object name, so a control named
    // otherwise would not get the focus.
    if (auto* edit = findChild<QLineEdit*>(QString::number(error->control))) {
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

void CDataObjectDlg::accept()
{
    DataObjectFields fields;
    // The dialog stays open and the object unchanged, so the user can correct the entry.
    if (!ReadControls(fields))
        return;
    bool cut = false;
    // EditObject runs the lambda before it returns, so cut is settled when it is tested below, and
    // text and start flag land in the same undo step.
    EditObject(m_context, [&](CDisplayPage* page) {
        cut = StoreDataFields(*m_pObject, fields);
        ApplyStartFlag(*m_pObject, fields.start, page);
    });
    // Only informs: the text has been stored as it fits.
    if (cut && m_pObject->GetKind() == OBJ_KIND_WERT)
        plat::MessageBoxFormat(IDS_VALUE_TEXT_CUT,
                               plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning}, fields.text);
    QDialog::accept();
}

CAnimatedSymbolDlg::CAnimatedSymbolDlg(CQuObject& object, const ObjectDialogContext& context, bool autoOK,
                                       QWidget* parent)
    : QDialog(parent), m_pObject(&object), m_context(context), m_bAutoOK(autoOK)
{
    SetTitle(this, IDD_ANIMATED_SYMBOL);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The linked data object's information kind decides the captions and which of the four states
    // are shown.
    const unsigned infoKind = LinkedInfoKind(object, Entries(context), context.displayLoaded);
    const std::array<StateButton, 4> states = StateButtons(infoKind);
    for (int i = 0; i < 4; ++i) {
        const StateButton& state = states[static_cast<std::size_t>(i)];
        auto* button = Named(new QPushButton, IDC_ANIM_STATE_FIRST + i);
        button->setFixedSize(kStateButtonSide, kStateButtonSide);
        const QPixmap picture = StatePicture(object.GetStateBitmap(static_cast<unsigned>(i)));
        button->setIcon(QIcon(picture));
        // Without this Qt would shrink a larger picture to the style's default icon size.
        button->setIconSize(picture.size());
        auto* caption = Named(new QLabel(plat::Shown(state.caption)), IDC_ANIM_CAPTION_FIRST + i);
        caption->setAlignment(Qt::AlignCenter);
        // Button and caption are hidden together; a hidden state keeps its ids and grid column
        // number, so the others stay numbered by state.
        button->setVisible(state.shown);
        caption->setVisible(state.shown);
        grid->addWidget(button, 0, i);
        grid->addWidget(caption, 1, i);
    }
    m_pOption = AddCheck(layout, IDC_ANIM_OPTION, object.GetOption() != 0);
    // At operating level 1 the box is hidden but still read on OK, so the option is carried
    // through.
    m_pOption->setVisible(context.operatingLevel != 1);
    m_pStart = AddCheck(layout, IDC_ANIM_START, object.GetStartFlag() != 0);
    // A start flag belongs to an object on a page, so a template shows the box disabled.
    m_pStart->setEnabled(context.FromView());
    AddButtons(this, layout);
}

void CAnimatedSymbolDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Queued, so that accept() runs from the event loop once the show is over; a direct call would
    // hide the dialog in the middle of being shown.
    if (m_bAutoOK)
        QMetaObject::invokeMethod(this, &CAnimatedSymbolDlg::accept, Qt::QueuedConnection);
}

void CAnimatedSymbolDlg::accept()
{
    const bool option = m_pOption->isChecked();
    const bool start = m_pStart->isChecked();
    EditObject(m_context, [&](CDisplayPage* page) {
        // The box knows just on and off: an option that was not 0 loads as checked and is stored
        // as 1.
        m_pObject->SetOption(option ? 1 : 0);
        ApplyStartFlag(*m_pObject, start, page);
    });
    QDialog::accept();
}

CStateTextDlg::CStateTextDlg(CQuObject& object, const ObjectDialogContext& context, QWidget* parent)
    : QDialog(parent), m_pObject(&object), m_context(context)
{
    SetTitle(this, IDD_STATE_TEXT);
    // A template has no page to measure and no link to follow, so it keeps 20 cells and
    // information kind 0.
    int fieldWidth = 20;
    unsigned infoKind = 0;
    if (const CDisplayPage* page = context.FromView() ? context.pages->GetCurrentPage() : nullptr) {
        fieldWidth = StateFieldRoom(*page, object, context.displayWidth, context.cell);
        infoKind = LinkedInfoKind(object, Entries(context), context.displayLoaded);
    }
    const StateTextFields fields = LoadStateTexts(object, fieldWidth, infoKind);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pChoice = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        // The limit is the width LoadStateTexts returned, which the read-only field below shows
        // too, not the room passed to it.
        m_pTexts[s] = Named(CellEdit(fields.texts[s], fields.fieldWidth), IDC_STATE_TEXT_FIRST + i);
        m_pTexts[s]->setEnabled(fields.enabled[s]);
        form->addRow(ResText(IDC_STATE_TEXT_FIRST + i), m_pTexts[s]);
        auto* radio =
            Named(new QRadioButton(ResText(IDC_STATE_CHOICE_FIRST + i)), IDC_STATE_CHOICE_FIRST + i);
        radio->setEnabled(fields.enabled[s]);
        m_pChoice->addButton(radio, i);
        form->addRow(radio);
    }
    // button() is null when the choice is none of the four ids; no button is then checked.
    if (QAbstractButton* chosen = m_pChoice->button(fields.choice))
        chosen->setChecked(true);
    auto* width = Named(new QLineEdit(QString::number(fields.fieldWidth)), IDC_STATE_FIELD_WIDTH);
    width->setReadOnly(true);
    form->addRow(ResText(IDC_STATE_FIELD_WIDTH), width);
    AddButtons(this, layout);
}

void CStateTextDlg::accept()
{
    std::array<std::string, 4> entered;
    // Disabled fields are read as well, so FitStateTexts gets the texts of all four states.
    for (std::size_t i = 0; i < 4; ++i)
        entered[i] = Entered(m_pTexts[i]);
    const StateTextResult result = FitStateTexts(entered);
    // The id is the state number, or -1 when no button is checked; StoreStateTexts receives it as
    // it is.
    const int choice = m_pChoice->checkedId();
    EditObject(m_context, [&](CDisplayPage*) { StoreStateTexts(*m_pObject, result, choice); });
    QDialog::accept();
}

// The caller owns the dialog even when it also has a Qt parent, so it must be destroyed before
// that parent, which would delete it too.
std::unique_ptr<QDialog> CreateObjectDialog(CQuObject& object, const ObjectDialogContext& context,
                                            std::uint32_t displayTypes, QWidget* parent)
{
    switch (object.GetKind()) {
    case OBJ_KIND_SYMBOL:
    case OBJ_KIND_SYMBOL2:
        return std::make_unique<CAnimatedSymbolDlg>(object, context, false, parent);
    case OBJ_KIND_MDTEXT:
        return std::make_unique<CDOMdTextDlg>(object, context, 0, parent);
    case OBJ_KIND_TSWERT:
        return std::make_unique<CDOTsWertDlg>(object, context, 0, parent);
    case OBJ_KIND_WERT:
        // Passes the display types on because the format box is built for this kind alone; the
        // other data kinds get 0.
        return std::make_unique<CDOWertDlg>(object, context, displayTypes, parent);
    case OBJ_KIND_ZEIT:
        return std::make_unique<CDOZeitDlg>(object, context, 0, parent);
    case OBJ_KIND_BMWERT:
        return std::make_unique<CDOBmWertDlg>(object, context, 0, parent);
    case OBJ_KIND_STATUS:
        return std::make_unique<CDOStatusDlg>(object, context, 0, parent);
    case OBJ_KIND_VERRIEGELUNG:
        return std::make_unique<CDOVerriegelungDlg>(object, context, 0, parent);
    case OBJ_KIND_ANWTEXT:
        return std::make_unique<CStateTextDlg>(object, context, parent);
    default:
        // Callers have to test for null before showing the result.
        return nullptr;
    }
}
