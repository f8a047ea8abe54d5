// The print options dialog, built in code with its controls named by id.
#include "editview/print/printoptionsdlg.h"

#include "editview/print/printlayout.h"
#include "editview/print/printpaint.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The id serves twice: it picks the resource text and, in decimal, becomes the object name, so a
// control can be found as "1104". The parent owns the control.
template <typename Control> Control* NamedControl(int id, QWidget* parent)
{
    auto* control = new Control(printpaint::ResourceText(id), parent);
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

CPrintOptionsDlg::CPrintOptionsDlg(bool devicePictureShown, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(printpaint::ResourceText(IDD));
    auto* layout = new QVBoxLayout(this);
    m_pModes = new QButtonGroup(this);
    // The order must match PrintMode, because the index becomes the button's id and that id is
    // later read back as the mode.
    const int modes[] = {IDC_PRINT_GALLERY, IDC_PRINT_PAGES, IDC_PRINT_OBJECTS};
    for (int i = 0; i < 3; ++i) {
        auto* radio = NamedControl<QRadioButton>(modes[i], this);
        m_pModes->addButton(radio, i);
        layout->addWidget(radio);
    }
    m_pFit = NamedControl<QCheckBox>(IDC_FIT_TO_PAGE, this);
    m_pDevice = NamedControl<QCheckBox>(IDC_DEVICE_PICTURE, this);
    m_bDevicePictureShown = devicePictureShown;
    layout->addWidget(m_pFit);
    layout->addWidget(m_pDevice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrintOptionsDlg::reject);
    layout->addWidget(buttons);
    // idClicked comes from clicks, not from setChecked, so showEvent has to enable the page
    // options itself.
    connect(m_pModes, &QButtonGroup::idClicked, this, &CPrintOptionsDlg::OnModeChosen);
}

// The setters only store their value; showEvent carries it to the controls, so they are to be
// called before the dialog is shown.
void CPrintOptionsDlg::SetPrintMode(int mode)
{
    m_nPrintMode = mode;
}

void CPrintOptionsDlg::SetFitToPage(bool on)
{
    m_bFitToPage = on;
}

void CPrintOptionsDlg::SetDevicePicture(bool on)
{
    m_bDevicePicture = on;
}

void CPrintOptionsDlg::showEvent(QShowEvent* event)
{
    // An id without a button, such as the initial -1, gives null and leaves the radio buttons as
    // they are.
    if (QAbstractButton* radio = m_pModes->button(m_nPrintMode))
        radio->setChecked(true);
    m_pFit->setChecked(m_bFitToPage);
    m_pDevice->setChecked(m_bDevicePicture);
    EnablePageOptions(m_nPrintMode == PRINT_MODE_PAGES);
    QDialog::showEvent(event);
}

// The page options stay where they are, only disabled, so that choosing a
// mode moves no control from under the mouse.
void CPrintOptionsDlg::EnablePageOptions(bool on)
{
    m_pFit->setEnabled(on);
    m_pDevice->setEnabled(on && m_bDevicePictureShown);
}

void CPrintOptionsDlg::OnModeChosen(int id)
{
    const bool pages = id == PRINT_MODE_PAGES;
    // Leaving the page mode drops both ticks, so coming back to it starts with both options off.
    if (!pages) {
        m_pFit->setChecked(false);
        m_pDevice->setChecked(false);
    }
    EnablePageOptions(pages);
}

void CPrintOptionsDlg::accept()
{
    // Only here do the getters take up what was chosen; a cancelled dialog keeps the values it was
    // given. With no button checked the mode is -1 and both page options end up false.
    m_nPrintMode = m_pModes->checkedId();
    const bool pages = m_nPrintMode == PRINT_MODE_PAGES;
    m_bFitToPage = pages && m_pFit->isChecked();
    // showEvent may tick the box although the device picture is not offered; the enabled test
    // keeps such a tick out of the result.
    m_bDevicePicture = pages && m_pDevice->isChecked() && m_pDevice->isEnabled();
    QDialog::accept();
}
