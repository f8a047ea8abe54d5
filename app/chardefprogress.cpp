#include "app/chardefprogress.h"

#include "platform/format.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <chrono>
#include <thread>

int g_nProgressPass = 0;

namespace {

constexpr int kUpdateIntervalTenths = 15;
constexpr int kStepSize = 10;
constexpr int kClosePauseMs = 100;

void SleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

CCharDefProgress::CCharDefProgress(Pause pause) : m_pause(pause ? std::move(pause) : Pause(SleepMs))
{
    m_dlgProgress.Create();
    m_dlgProgress.SetVersionText(CProgressDlg::kVersionText);
    m_dlgProgress.m_ctlProgress.GetRange(m_nRangeLower, m_nRangeUpper);
    m_nRangeSpan = m_nRangeUpper - m_nRangeLower;
    m_nInterval = kUpdateIntervalTenths;
}

CCharDefProgress::~CCharDefProgress()
{
    m_pause(kClosePauseMs);
    CProgressCtrl& bar = m_dlgProgress.m_ctlProgress;
    bar.SetStep(m_nRangeSpan - bar.GetPos());
    bar.StepIt();
    m_dlgProgress.close();
}

void CCharDefProgress::Update(bool withinPass)
{
    CProgressCtrl& bar = m_dlgProgress.m_ctlProgress;
    const int pos = bar.GetPos();
    const std::string format = plat::LoadResString(IDS_PROGRESS_STATUS);
    bar.SetStep(kStepSize);
    int percent = 0;
    if (withinPass) {
        percent = (m_nRangeSpan != 0 ? 100 / m_nRangeSpan : 0) * pos + kStepSize;
        bar.StepIt();
    } else {
        ++g_nProgressPass;
        if (g_nProgressPass > 1) {
            bar.SetStep(m_nRangeSpan - pos);
            bar.StepIt();
            bar.SetPos(0);
        }
    }
    m_dlgProgress.m_strStatus = plat::Format(format, g_nProgressPass, percent);
    m_dlgProgress.UpdateData(false);
}
