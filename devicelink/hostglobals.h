#pragma once
// State shared between the user-interface thread and the host command worker.
// The worker writes the pending action; the user-interface thread runs and
// clears it and owns the busy flag.
#include <atomic>

enum HostAction : int {
    HOST_ACTION_NONE = 0,
    HOST_ACTION_SELECT_LEVEL1 = 1,
    HOST_ACTION_SELECT_LEVEL3 = 2,
    HOST_ACTION_UPDATE_LINKS = 3,
    HOST_ACTION_CLOSE = 4
};

// Set while the device environment is read, a display is loaded or the
// display is transferred; a host close that arrives meanwhile is dropped.
extern std::atomic<bool> g_bDeviceBusy;
// The host's last command that waits for the idle handler; a later command
// overwrites one that has not run yet.
extern std::atomic<HostAction> g_nPendingHostAction;
// The worker runs while this is set.
extern std::atomic<bool> g_bRunCommandThread;

// Sets g_bDeviceBusy for one device operation and clears it on every way out.
class DeviceBusyScope
{
  public:
    DeviceBusyScope() { g_bDeviceBusy = true; }
    ~DeviceBusyScope() { g_bDeviceBusy = false; }
    DeviceBusyScope(const DeviceBusyScope&) = delete;
    DeviceBusyScope& operator=(const DeviceBusyScope&) = delete;
};
