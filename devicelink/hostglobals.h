#pragma once
// What the user-interface thread and the host command worker tell each other:
// the actions the host asks for, and the busy flag of one device operation.
#include <atomic>

enum HostAction : int {
    HOST_ACTION_NONE = 0,
    HOST_ACTION_SELECT_LEVEL1 = 1,
    HOST_ACTION_SELECT_LEVEL3 = 2,
    HOST_ACTION_UPDATE_LINKS = 3,
    HOST_ACTION_CLOSE = 4
};

// Sets the run's busy flag for one device operation and clears it on every way out.
class DeviceBusyScope
{
  public:
    explicit DeviceBusyScope(std::atomic<bool>& busy) : m_busy(busy) { m_busy = true; }
    ~DeviceBusyScope() { m_busy = false; }
    DeviceBusyScope(const DeviceBusyScope&) = delete;
    DeviceBusyScope& operator=(const DeviceBusyScope&) = delete;

  private:
    std::atomic<bool>& m_busy;
};
