#pragma once
// The host command worker: a thread that waits for the host's commands, reads
// each one under the channel mutex, records the action it asks for and wakes
// the user-interface thread, which carries the action out when it is idle.
// The thread touches no widget: what the window has to do is posted to it.
#include "devicelink/devicerun.h"
#include "devicelink/hostcommandlink.h"
#include "devicelink/hostglobals.h"
#include "platform/ipcstop.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// What one host command asks of the editor.
struct HostCommand
{
    bool bringToFront = false;
    bool wakeUp = false;
    std::optional<HostAction> action; // none: the pending action stays as it is
};

// The words are searched for in the text, first match wins: "CMD_CLOSE"
// (dropped while the device is busy), "CMD_SEL_DISPLAY" (an action only for
// the exact forms with 1 and 3), "CMD_UPDATE_LINKS", "CMD_POPUP". Any other
// text asks for nothing.
HostCommand ParseHostCommand(std::string_view text, bool deviceBusy);

class CHostCommandWorker
{
  public:
    // Run on the user-interface thread, queued to receiver, which must
    // outlive the thread; a call still queued when it goes is dropped.
    struct Requests
    {
        QObject* receiver = nullptr;
        std::function<void()> bringToFront;
        std::function<void()> wakeUp;
    };

    // link: whose commands the thread serves and whose flag keeps it
    // running; run: whose busy flag drops a close and who takes the pending
    // action.
    CHostCommandWorker(std::string exeDir, CHostCommandLink& link, CDeviceRun& run, Requests requests);
    ~CHostCommandWorker(); // stops and joins
    CHostCommandWorker(const CHostCommandWorker&) = delete;
    CHostCommandWorker& operator=(const CHostCommandWorker&) = delete;

    // Starts the thread once; false when the host link is not open.
    bool Start();
    // Clears the link's run flag, wakes the thread and waits for it to end.
    void Stop();

  private:
    void Run();
    // Reads and parses one command; false when the channel held none.
    bool ProcessHostCommand();
    void Post(const std::function<void()>& request) const;

    std::string m_strExeDir;
    CHostCommandLink& m_link;
    CDeviceRun& m_run;
    Requests m_requests;
    plat::StopSignal m_stop;
    std::thread m_thread;
};
