#pragma once
// What one run of the editor on a device keeps between its device
// operations: the parameter set the start-up read hands to the display load,
// the busy flag and pending action it shares with the host command worker,
// the host command link a transfer is announced on, and the pause that gives
// the host time to take a transferred display over. The session owns it; two
// sessions in one process keep theirs apart.
#include "devicelink/deviceenv.h"
#include "devicelink/hostglobals.h"
#include "devicelink/transfersteps.h"

#include <atomic>
#include <thread>

class CHostCommandLink;

class CDeviceRun
{
  public:
    CKeptParameterSet m_kept;
    // Set while the device environment is read, a display is loaded or the
    // display is transferred; a host close that arrives meanwhile is dropped.
    std::atomic<bool> m_bDeviceBusy{false};
    // The host's last command that waits for the idle handler; a later command
    // overwrites one that has not run yet.
    std::atomic<HostAction> m_nPendingHostAction{HOST_ACTION_NONE};
    // The link the run tells the host on; it outlives the run. Null: no host
    // to tell, and telling it fails.
    CHostCommandLink* m_pCommandLink = nullptr;
    // Empty: no pause (tests and harnesses that stand for the host).
    transfer::Pause m_pause = [](std::chrono::milliseconds duration) {
        std::this_thread::sleep_for(duration);
    };
};
