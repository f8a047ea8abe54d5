/*
 * Shows the frame's current settings as a form and hands the edited values back on OK. The
 * constructor reads them into m_values first and then fills the controls from that copy. On OK,
 * UpdateData gathers the controls into a second copy, ApplySettings gets it with the frame's save
 * and new-document actions, and the views are told last. A number out of range or a KeepOpen
 * result leaves the dialog open.
 */
#include "app/settingsdlg.h"

#include "app/mainframe.h"
#include "editview/dialogs/dialogtext.h"
#include "editview/dialogs/keptentryspinbox.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "res/resourceids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The numeric fields, their ranges and the values they give.
struct Field
{
    int id;
    int low;
    int high;
    int& (*value)(SettingsValues&);
};

// The index here is also the index into m_fields, so both must keep the same length. Each entry's
// function returns a reference, which lets AddField read and UpdateData write through it.
constexpr std::array<Field, 7> kFields = {{
    {IDC_LCD_WIDTH, 5, 1000, [](SettingsValues& v) -> int& { return v.m_geometry.width; }},
    {IDC_LCD_HEIGHT, 5, 1000, [](SettingsValues& v) -> int& { return v.m_geometry.height; }},
    {IDC_CHAR_WIDTH, 5, 20, [](SettingsValues& v) -> int& { return v.m_geometry.charWidth; }},
    {IDC_CHAR_HEIGHT, 5, 20, [](SettingsValues& v) -> int& { return v.m_geometry.charHeight; }},
    {IDC_SYM_MAG_MIN, 10, 200, [](SettingsValues& v) -> int& { return v.m_nSymMagMin; }},
    {IDC_SYM_MAG_MAX, 30, 200, [](SettingsValues& v) -> int& { return v.m_nSymMagMax; }},
    {IDC_LINE_WIDTH, 1, 8, [](SettingsValues& v) -> int& { return v.m_nLineWidth; }},
}};
// The line width must stay last: the constructor adds the rows before it in a loop, then the check
// box, then this one.
constexpr std::size_t kLineWidthField = 6;

} // namespace

CSettingsDlg::CSettingsDlg(CMainFrame& frame)
    : QDialog(&frame), m_pMainFrame(&frame), m_pGallery(frame.m_pGallery), m_pEditView(frame.m_pEditView)
{
    setObjectName(QString::number(IDD_SETTINGS));
    setWindowTitle(ResText(IDD_SETTINGS));
    // The font list offers the static galleries, which follow the dynamic ones.
    QStringList titles;
    if (m_pGallery != nullptr) {
        const CSymbolLibrary& library = m_pGallery->Library();
        // The bound of 0 keeps a negative count from becoming a huge index. With 2 dynamic
        // galleries out of 5, entries 2 to 4 become rows 0 to 2; path and title are pushed
        // together so that one row number fits both.
        for (std::size_t i = static_cast<std::size_t>(std::max(library.m_nDynGalleries, 0));
             i < library.m_arrGalleries.size(); ++i) {
            m_fontGalleries.push_back(library.m_arrGalleries[i].strPath);
            titles.push_back(plat::CodePage::Current().ToQString(library.m_arrGalleries[i].strTitle));
        }
    }
    // Needs m_fontGalleries complete, and must come before the controls, which start from
    // m_values.
    m_values = CurrentSettings(frame.m_env, frame.m_settings, m_fontGalleries);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (std::size_t i = 0; i < kLineWidthField; ++i)
        AddField(*form, i);
    m_chkSymMagText = Named(new QCheckBox(ResText(IDC_SYM_MAG_TEXT), this), IDC_SYM_MAG_TEXT);
    m_chkSymMagText->setChecked(m_values.m_bSymMagText);
    form->addRow(m_chkSymMagText);
    AddField(*form, kLineWidthField);
    m_cbBrushSize = Named(new QComboBox(this), IDC_BRUSH_SIZE);
    FillBrushSizes();
    form->addRow(ResText(IDC_BRUSH_SIZE), m_cbBrushSize);
    m_cbFontGallery = Named(new QComboBox(this), IDC_FONT_GALLERY);
    m_cbFontGallery->addItems(titles);
    m_cbFontGallery->setCurrentIndex(m_values.nFontGallery);
    form->addRow(ResText(IDC_FONT_GALLERY), m_cbFontGallery);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSettingsDlg::reject);
    layout->addWidget(buttons);
}

void CSettingsDlg::AddField(QFormLayout& layout, std::size_t i)
{
    const Field& field = kFields[i];
    auto* spin = Named(new KeptEntrySpinBox(this), field.id);
    // The range goes first, since a spin box cuts a value to its present range: with Qt's default
    // top of 99, a width of 320 would become 99.
    spin->setRange(field.low, field.high);
    spin->setValue(field.value(m_values));
    m_fields[i] = spin;
    layout.addRow(ResText(field.id), spin);
}

void CSettingsDlg::FillBrushSizes()
{
    // Row 0 reads "1 x 1", so nBrushSize is a row number, one less than the size shown.
    for (int size = 1; size <= kBrushSizes; ++size)
        m_cbBrushSize->addItem(QStringLiteral("%1 x %1").arg(size));
    m_cbBrushSize->setCurrentIndex(m_values.nBrushSize);
}

// The fields before a refused one are already written when this returns false, so the caller must
// then drop values.
bool CSettingsDlg::UpdateData(SettingsValues& values)
{
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        QSpinBox* spin = m_fields[i];
        if (!spin->hasAcceptableInput()) {
            plat::MessageBoxFormat(IDS_INT_RANGE,
                                   plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning},
                                   kFields[i].low, kFields[i].high);
            spin->setFocus();
            spin->selectAll();
            return false;
        }
        kFields[i].value(values) = spin->value();
    }
    values.m_bSymMagText = m_chkSymMagText->isChecked();
    values.nFontGallery = m_cbFontGallery->currentIndex();
    values.nBrushSize = m_cbBrushSize->currentIndex();
    return true;
}

void CSettingsDlg::accept()
{
    // A copy, so that a refused number or a kept-open dialog leaves m_values as it was.
    SettingsValues values = m_values;
    if (!UpdateData(values))
        return;
    CMainFrame& frame = *m_pMainFrame;
    SettingsTarget target{frame.m_env, frame.m_settings, m_fontGalleries,
                          [&frame] { return frame.SaveModified(); }, [&frame] { frame.OnNewDocument(); }};
    if (ApplySettings(values, target) == SettingsResult::KeepOpen)
        return;
    // The gallery takes its cell size from the settings as it draws.
    if (m_pGallery != nullptr)
        m_pGallery->SettingsChanged();
    if (m_pEditView != nullptr)
        m_pEditView->GalleryCellsChanged();
    QDialog::accept();
}
