#pragma once
// What the program keeps for the worker that serves the host's commands. It
// outlives the frames that start and stop the worker, so the next frame, or
// the end of the run, sees whether the host asked the worker to stop.
#include <atomic>

class CHostCommandLink
{
  public:
    // The worker runs while this is set; a host close clears it.
    std::atomic<bool> m_bRunCommandThread{true};
};
