/*
 * Keeps a progress position in plain integers and mirrors it into a small window. The control
 * works without a bar and pushes its range and position to one once attached. The dialog builds
 * its widgets in the constructor, and Create and UpdateData then run the event loop briefly, so
 * the window is drawn while the caller is busy.
 */
#include "app/progressdlg.h"

#include "platform/codepage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int IDC_PROGRESS_STATUS = 1122;
constexpr int IDC_PROGRESS_BAR = 1124;
constexpr int IDC_PROGRESS_VERSION = 3135;

QString ControlName(int id)
{
    return QString::number(id);
}

} // namespace

void CProgressCtrl::Attach(QProgressBar* bar)
{
    // Positions set before this call are not lost, since Show copies the stored state into the new
    // bar.
    m_pBar = bar;
    Show();
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_nLower;
    upper = m_nUpper;
}

int CProgressCtrl::SetPos(int pos)
{
    const int old = m_nPos;
    m_nPos = std::clamp(pos, m_nLower, m_nUpper);
    Show();
    return old;
}

int CProgressCtrl::SetStep(int step)
{
    const int old = m_nStep;
    m_nStep = step;
    return old;
}

int CProgressCtrl::StepIt()
{
    const int old = m_nPos;
    // The sum is taken in long long so that a large step cannot overflow int. With the range 0 to
    // 100 and step 10, 90 goes to 100 and stays there, while 95 gives 105 and starts over at 0.
    const long long next = static_cast<long long>(m_nPos) + m_nStep;
    m_nPos = next > m_nUpper || next < m_nLower ? m_nLower : static_cast<int>(next);
    Show();
    return old;
}

void CProgressCtrl::Show() const
{
    if (m_pBar == nullptr)
        return;
    // The range goes first because QProgressBar ignores a value outside its range.
    m_pBar->setRange(m_nLower, m_nUpper);
    m_pBar->setValue(m_nPos);
}

CProgressDlg::CProgressDlg() : QDialog(nullptr)
{
    setObjectName(ControlName(IDD));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(ControlName(IDC_PROGRESS_STATUS));
    m_pStatus->setTextFormat(Qt::PlainText);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(ControlName(IDC_PROGRESS_BAR));
    bar->setTextVisible(false);
    m_pVersion = new QLabel(this);
    m_pVersion->setObjectName(ControlName(IDC_PROGRESS_VERSION));
    m_pVersion->setTextFormat(Qt::PlainText);
    layout->addWidget(m_pStatus);
    layout->addWidget(bar);
    layout->addWidget(m_pVersion);
    m_ctlProgress.Attach(bar);
}

void CProgressDlg::Create()
{
    show();
    // Clicks and keys stay queued, so none is handled in the middle of the caller's work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CProgressDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate)
        return;
    m_pStatus->setText(plat::CodePage::Current().ToQString(m_strStatus));
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CProgressDlg::SetVersionText(const std::string& text)
{
    m_pVersion->setText(plat::CodePage::Current().ToQString(text));
}
