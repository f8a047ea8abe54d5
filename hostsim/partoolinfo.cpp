/*
 * Holds one tool stamp for the whole process, from the call that sets it to the next write that
 * takes it. SetToolInfo replaces a stamp not yet taken; TakePendingToolStamp empties the slot and
 * only then works out the time, from the clock and the optional callback. Both reach the slot
 * under the same mutex.
 */
#include "hostsim/partoolinfo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace hostsim {

namespace {

struct PendingStamp
{
    ParToolStamp stamp;
    void (*callback)(tParTime&) = nullptr;
};

std::mutex g_mutex;
std::optional<PendingStamp> g_pending;
std::atomic<bool> g_pcOnlyChangeable{false};

tParTime Now()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // 1234567 ms become 1234 seconds and 567 milliseconds.
    return {static_cast<std::time_t>(ms / 1000), static_cast<int>(ms % 1000)};
}

} // namespace

std::optional<ParToolStamp> TakePendingToolStamp()
{
    std::optional<PendingStamp> pending;
    {
        // The lock covers the swap alone, so the callback runs without it and can call SetToolInfo
        // without a deadlock.
        std::lock_guard lock(g_mutex);
        pending.swap(g_pending);
    }
    if (!pending)
        return std::nullopt;
    tParTime time = Now();
    if (pending->callback)
        pending->callback(time);
    // The file holds no time before 1970 and milliseconds within a second.
    time.seconds = std::max<std::time_t>(time.seconds, 0);
    // The callback may leave any value; 1500 becomes 999 and is not carried into the seconds.
    time.milliseconds = std::clamp(time.milliseconds, 0, 999);
    pending->stamp.time = time;
    return pending->stamp;
}

} // namespace hostsim

void CPar::SetToolInfo(const char* tool, const char* version, void (*stamp)(tParTime&), const char* errorFile)
{
    hostsim::PendingStamp pending;
    // A std::string must not be built from a null pointer, so null becomes empty.
    pending.stamp.tool = tool ? tool : "";
    pending.stamp.version = version ? version : "";
    pending.stamp.errorFile = errorFile ? errorFile : "";
    pending.callback = stamp;
    std::lock_guard lock(hostsim::g_mutex);
    hostsim::g_pending = std::move(pending);
}

void CPar::SetPcOnlyDataChangeable(bool changeable, bool /*reserved*/)
{
    hostsim::g_pcOnlyChangeable = changeable;
}
