#pragma once
// The progress display the character definition builder reports to while it
// builds the table at start-up. It shows its window from construction until
// destruction; each pass the builder begins counts run-wide.
#include "app/progressdlg.h"
#include "hostapi/evprogressinfo.h"

#include <functional>

// Passes begun during the run, over every progress display.
extern int g_nProgressPass;

class CCharDefProgress : public CEVProgressInfo
{
  public:
    using Pause = std::function<void(int milliseconds)>;

    // pause waits before the window closes, so that a short build is still
    // seen to end; tests put in one that does not wait.
    explicit CCharDefProgress(Pause pause = {});
    ~CCharDefProgress() override;
    CCharDefProgress(const CCharDefProgress&) = delete;
    CCharDefProgress& operator=(const CCharDefProgress&) = delete;

    // withinPass: one step of the current pass; otherwise a new pass begins,
    // and from the second on the bar fills and starts empty again.
    void Update(bool withinPass) override;

    CProgressDlg m_dlgProgress;
    int m_nRangeLower = 0;
    int m_nRangeUpper = 0;
    int m_nRangeSpan = 0;

  private:
    Pause m_pause;
};
