#include "devicelink/hostevents.h"

namespace {

struct OpenLink
{
    plat::CommandLink link;
    std::optional<plat::NamedMutexLock> alive;
};

// Made on first use, so no other unit's static initialisation comes into it.
std::optional<OpenLink>& Storage()
{
    static std::optional<OpenLink> storage;
    return storage;
}

} // namespace

plat::CommandLink* HostLink()
{
    std::optional<OpenLink>& storage = Storage();
    return storage ? &storage->link : nullptr;
}

bool OpenHostEvents(const plat::IpcDir& dir, std::string* error)
{
    CloseHostEvents();
    std::optional<plat::CommandLink> link = plat::CommandLink::Open(dir, error);
    if (!link)
        return false;
    // A second editor on the same folder runs without the mark rather than
    // waiting for the first to end.
    std::optional<plat::NamedMutexLock> alive = link->Alive().TryLock(std::chrono::milliseconds(0));
    Storage().emplace(OpenLink{std::move(*link), std::move(alive)});
    return true;
}

bool OpenHostEvents(std::string* error)
{
    const std::optional<plat::IpcDir> dir = plat::IpcDir::OpenDefault(error);
    return dir && OpenHostEvents(*dir, error);
}

void CloseHostEvents()
{
    Storage().reset();
}

plat::NamedEvent* HostEvent::Get() const
{
    plat::CommandLink* link = HostLink();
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
    const plat::CommandLink* link = HostLink();
    return link ? link->ChannelMutex().Lock() : std::nullopt;
}

HostRunningScope::HostRunningScope()
{
    g_evtRunning.Set();
    g_evtResponse.Reset();
}

HostRunningScope::~HostRunningScope()
{
    g_evtRunning.Reset();
}
