/*
 * Builds a form of five check boxes and two radio buttons and moves their states to and from the
 * public members m_bShowBar and m_nToolTipsOff. A caller sets those members, runs exec and reads
 * them back if it returns Accepted. Both directions go through UpdateData: exec loads the
 * controls, accept stores them. Cancel leads to reject, which copies nothing, so the members keep
 * the values they had.
 */
#include "app/toolbarsdlg.h"

#include "editview/dialogs/dialogtext.h"
#include "res/resourceids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The controls, named by their ids; each shows the bundle's string of its id.
constexpr std::array<int, 5> kBarChecks = {IDC_SHOW_MAIN_BAR, IDC_SHOW_GALLERY_BAR, IDC_SHOW_LAYOUT_BAR,
                                           IDC_SHOW_SYMBOL_BAR, IDC_SHOW_STATE_BAR};
// The position is the value: index 0 stands for m_nToolTipsOff 0 and index 1 for 1, in UpdateData
// as well.
constexpr std::array<int, 2> kToolTipRadios = {IDC_TOOLTIPS_ON, IDC_TOOLTIPS_OFF};

template <typename Control> Control* Make(int id, QWidget* parent)
{
    return Named(new Control(ResText(id), parent), id);
}

} // namespace

CToolbarsDlg::CToolbarsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD_TOOLBARS));
    setWindowTitle(ResText(IDD_TOOLBARS));
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i] = Make<QCheckBox>(kBarChecks[i], this);
        layout->addWidget(m_checks[i]);
    }
    auto* box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (std::size_t i = 0; i < m_toolTips.size(); ++i) {
        m_toolTips[i] = Make<QRadioButton>(kToolTipRadios[i], box);
        group->addButton(m_toolTips[i], static_cast<int>(i));
        boxLayout->addWidget(m_toolTips[i]);
    }
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CToolbarsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CToolbarsDlg::reject);
    layout->addWidget(buttons);
}

int CToolbarsDlg::exec()
{
    // Loaded here and not in the constructor, because the caller sets the members in between.
    UpdateData(false);
    return QDialog::exec();
}

void CToolbarsDlg::accept()
{
    // Stored before the base call, which ends the dialog and emits accepted, so that whoever hears
    // of it finds the new values.
    UpdateData(true);
    QDialog::accept();
}

void CToolbarsDlg::UpdateData(bool save)
{
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        if (save)
            m_bShowBar[i] = m_checks[i]->isChecked();
        else
            m_checks[i]->setChecked(m_bShowBar[i]);
    }
    if (save) {
        m_nToolTipsOff = m_toolTips[0]->isChecked() ? 0 : m_toolTips[1]->isChecked() ? 1 : -1;
    } else {
        for (std::size_t i = 0; i < m_toolTips.size(); ++i)
            m_toolTips[i]->setChecked(m_nToolTipsOff == static_cast<int>(i));
    }
}
