/*
 * Spaces out progress updates: UpdateNow updates and sets the next deadline, and UpdateIfDue calls
 * it only after that deadline.
 */
#include "hostapi/evprogressinfo.h"

#include <chrono>

std::int64_t CEVProgressInfo::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CEVProgressInfo::Start()
{
    m_nStartTime = NowMs();
}

bool CEVProgressInfo::IsDue()
{
    // A negative interval turns off the timed updates only; UpdateNow still works.
    if (m_nInterval < 0)
        return false;
    return NowMs() > m_nDeadline;
}

void CEVProgressInfo::UpdateNow(bool withinPass)
{
    Update(withinPass);
    // The interval counts tenths of a second, so 5 gives 500 ms.
    m_nDeadline = NowMs() + std::int64_t{m_nInterval} * 1000 / 10;
}

void CEVProgressInfo::UpdateIfDue(bool withinPass)
{
    if (IsDue())
        UpdateNow(withinPass);
}
