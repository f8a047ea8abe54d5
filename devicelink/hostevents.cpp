/*
 * Forwards each event or mutex call to the link its owner holds at that moment, so opening or
 * closing the link takes effect with the next call. Without an open link the calls yield false,
 * null or nullopt.
 */
#include "devicelink/hostevents.h"

#include "devicelink/hostcommandlink.h"

plat::NamedEvent* HostEvent::Get() const
{
    plat::CommandLink* link = m_owner.Link();
    return link ? &(link->*m_which)() : nullptr;
}

bool HostEvent::Set() const
{
    plat::NamedEvent* event = Get();
    return event && event->Set();
}

bool HostEvent::Reset() const
{
    plat::NamedEvent* event = Get();
    return event && event->Reset();
}

bool HostEvent::IsSet() const
{
    const plat::NamedEvent* event = Get();
    return event && event->IsSet();
}

std::optional<plat::NamedMutexLock> HostMutex::Lock() const
{
    const plat::CommandLink* link = m_owner.Link();
    return link ? link->ChannelMutex().Lock() : std::nullopt;
}

HostRunningScope::HostRunningScope(CHostCommandLink& link) : m_link(link)
{
    m_link.m_evtRunning.Set();
    m_link.m_evtResponse.Reset();
}

HostRunningScope::~HostRunningScope()
{
    // The link must still be open here, or this reset reaches no event.
    m_link.m_evtRunning.Reset();
}
