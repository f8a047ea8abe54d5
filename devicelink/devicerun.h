#pragma once
// What one run of the editor on a device keeps between its device
// operations: the parameter set the start-up read hands to the display load,
// and the pause that gives the host time to take a transferred display over.
// The session owns it; two sessions in one process keep theirs apart.
#include "devicelink/deviceenv.h"
#include "devicelink/transfersteps.h"

#include <thread>

class CDeviceRun
{
  public:
    CKeptParameterSet m_kept;
    // Empty: no pause (tests and harnesses that stand for the host).
    transfer::Pause m_pause = [](std::chrono::milliseconds duration) {
        std::this_thread::sleep_for(duration);
    };
};
