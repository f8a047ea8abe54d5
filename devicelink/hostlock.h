#pragma once
// The host's device lock for one operation: taken on construction, released
// on every way out. Other processes keep away from the device data meanwhile.
// The host keeps one lock per process, so these do not nest: an inner one's
// release would free the outer one's lock.
#include "hostapi/hostparams.h"
#include "platform/stringtable.h"

#include <string>

class HostLock
{
  public:
    // Where the lock is not to be had, the user is told: busyMessage while
    // another process holds it, which a retry gets past; else failedMessage
    // with why, as a retry alone does not help.
    HostLock(std::string folder, int busyMessage, int failedMessage) : m_strFolder(std::move(folder))
    {
        m_bHeld = m_host.Lock(m_strFolder) != 0;
        if (m_bHeld)
            return;
        const std::string failure = m_host.GetLockFailure();
        if (failure.empty())
            plat::MessageBoxId(busyMessage);
        else
            plat::MessageBoxFormat(failedMessage,
                                   plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning}, failure);
    }
    ~HostLock() { Release(); }
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;

    bool IsHeld() const { return m_bHeld; }
    void Release()
    {
        if (m_bHeld)
            m_host.UnLock(m_strFolder);
        m_bHeld = false;
    }

  private:
    std::string m_strFolder;
    VIZUrizezeZodaveRez m_host;
    bool m_bHeld = false;
};
