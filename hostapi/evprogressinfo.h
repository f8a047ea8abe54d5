#pragma once
// How the character definition builder reports its progress. Times are
// milliseconds of a monotonic wall clock, so an interval measures waiting too.
#include <cstdint>

class CEVProgressInfo
{
  public:
    CEVProgressInfo() = default;
    virtual ~CEVProgressInfo() = default;
    CEVProgressInfo(const CEVProgressInfo&) = delete;
    CEVProgressInfo& operator=(const CEVProgressInfo&) = delete;

    virtual void Start(); // m_nStartTime = now
    // false while the interval is negative; else whether now is past the deadline.
    virtual bool IsDue();
    // true: progress within the current pass; false: a new pass begins.
    virtual void Update(bool withinPass) { (void)withinPass; }

    // Update, then the deadline moves to now + interval x 100 ms.
    void UpdateNow(bool withinPass);
    void UpdateIfDue(bool withinPass);

    static std::int64_t NowMs();

    int m_nInterval = -1; // tenths of a second; -1 = never due
    std::int64_t m_nStartTime = 0;
    std::int64_t m_nDeadline = 0;
};
