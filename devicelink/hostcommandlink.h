#pragma once
// The host command link of one run: the named events and the channel mutex
// it shares with the host, and the flag that keeps the worker serving the
// host's commands. It outlives the frames that start and stop the worker,
// so the next frame, or the end of the run, sees whether the host asked the
// worker to stop. Before it is opened, or when the private IPC folder was
// refused, its events and mutex do nothing and report failure.
#include "devicelink/hostevents.h"
#include "platform/ipclink.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

// The host library's channel that carries the host's commands to the editor.
inline constexpr int kHostToEditorChannel = 2;
// A sender holds the channel mutex only while it writes: one not had within
// this long is held by a process that is stuck.
inline constexpr std::chrono::seconds kChannelWait{2};

class CHostCommandLink
{
  public:
    CHostCommandLink() = default;
    ~CHostCommandLink() = default;
    // The events and the mutex refer to this very object.
    CHostCommandLink(const CHostCommandLink&) = delete;
    CHostCommandLink& operator=(const CHostCommandLink&) = delete;

    // Opens (making where needed) every object of the link in the private IPC
    // folder and takes the alive mutex that tells the host this process runs;
    // with it, and under the channel mutex, drops a command the host left
    // before in the host library's channel (only commands sent once the link
    // is open are this run's). Another editor holding the alive mutex keeps
    // it, and its commands: the link opens without it (see OtherEditorRuns).
    // False, with the reason, when the folder or an object is refused. Call it,
    // and Close, while no worker serves this link.
    bool Open(std::string* error = nullptr);
    bool Open(const plat::IpcDir& dir, std::string* error = nullptr);
    void Close();

    // The open link; null while it is not open.
    plat::CommandLink* Link() { return m_open ? &m_open->link : nullptr; }
    // Whether the link opened while another editor held its alive mutex:
    // that one is the host's, and this run must not go on beside it.
    bool OtherEditorRuns() const { return m_open && !m_open->alive; }

    HostEvent m_evtCommand{*this, &plat::CommandLink::Command};   // "DisplayEditorCommand"
    HostEvent m_evtRunning{*this, &plat::CommandLink::Running};   // "DisplayEditorRunning"
    HostEvent m_evtResponse{*this, &plat::CommandLink::Response}; // "DisplayEditorResponse"
    HostMutex m_mtxCommand{*this};

    // The worker runs while this is set; a host close clears it.
    std::atomic<bool> m_bRunCommandThread{true};

  private:
    struct OpenLink
    {
        plat::CommandLink link;
        std::optional<plat::NamedMutexLock> alive;
    };
    std::optional<OpenLink> m_open;
};
