#pragma once
// The named events and the channel mutex of the host command link, as the
// whole program uses them. They are opened once, first thing in the run
// (OpenHostEvents), and closed at its end; before that, or when the private
// IPC folder was refused, they do nothing and report failure, so that the
// editor still works without a host.
#include "platform/ipclink.h"

#include <optional>
#include <string>

// One of the link's three manual-reset events.
class HostEvent
{
  public:
    using Which = plat::NamedEvent& (plat::CommandLink::*)();
    constexpr explicit HostEvent(Which which) : m_which(which) {}

    bool Set() const;
    bool Reset() const;
    bool IsSet() const;
    // The event itself; null while the link is not open.
    plat::NamedEvent* Get() const;

  private:
    Which m_which;
};

// The mutex "PLOTAN_MAINFR_CMD" that keeps the command channels whole.
class HostMutex
{
  public:
    // Waits without a time-out; nullopt when the link is not open or the
    // mutex is broken.
    std::optional<plat::NamedMutexLock> Lock() const;
};

inline constexpr HostEvent g_evtCommand{&plat::CommandLink::Command};   // "DisplayEditorCommand"
inline constexpr HostEvent g_evtRunning{&plat::CommandLink::Running};   // "DisplayEditorRunning"
inline constexpr HostEvent g_evtResponse{&plat::CommandLink::Response}; // "DisplayEditorResponse"
inline constexpr HostMutex g_mtxCommand{};

// Opens (making where needed) every object of the link in the private IPC
// folder and takes the alive mutex that tells the host this process runs.
// False, with the reason, when the folder or an object is refused. Call it,
// and CloseHostEvents, on the user-interface thread while no worker runs.
bool OpenHostEvents(std::string* error = nullptr);
bool OpenHostEvents(const plat::IpcDir& dir, std::string* error = nullptr);
void CloseHostEvents();

// The open link; null while it is not open.
plat::CommandLink* HostLink();

// "DisplayEditorRunning" is set, and "DisplayEditorResponse" reset, for the
// life of this object: the host sees the editor running until the run ends,
// whichever way it ends.
class HostRunningScope
{
  public:
    HostRunningScope();
    ~HostRunningScope();
    HostRunningScope(const HostRunningScope&) = delete;
    HostRunningScope& operator=(const HostRunningScope&) = delete;
};
