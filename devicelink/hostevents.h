#pragma once
// The named events and the channel mutex of one host command link, as its
// users reach them. While the link is not open they do nothing and report
// failure, so that the editor still works without a host.
#include "platform/ipclink.h"

#include <optional>

class CHostCommandLink;

// One of the link's three manual-reset events.
class HostEvent
{
  public:
    using Which = plat::NamedEvent& (plat::CommandLink::*)();
    HostEvent(CHostCommandLink& owner, Which which) : m_owner(owner), m_which(which) {}

    bool Set() const;
    bool Reset() const;
    bool IsSet() const;
    // The event itself; null while the link is not open.
    plat::NamedEvent* Get() const;

  private:
    CHostCommandLink& m_owner;
    Which m_which;
};

// The mutex "PLOTAN_MAINFR_CMD" that keeps the command channels whole.
class HostMutex
{
  public:
    explicit HostMutex(CHostCommandLink& owner) : m_owner(owner) {}
    // Waits without a time-out; nullopt when the link is not open or the
    // mutex is broken.
    std::optional<plat::NamedMutexLock> Lock() const;

  private:
    CHostCommandLink& m_owner;
};

// "DisplayEditorRunning" is set, and "DisplayEditorResponse" reset, for the
// life of this object: the host sees the editor running until the run ends,
// whichever way it ends.
class HostRunningScope
{
  public:
    explicit HostRunningScope(CHostCommandLink& link);
    ~HostRunningScope();
    HostRunningScope(const HostRunningScope&) = delete;
    HostRunningScope& operator=(const HostRunningScope&) = delete;

  private:
    CHostCommandLink& m_link;
};
