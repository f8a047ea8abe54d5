#include "devicelink/hostcommandlink.h"

#include "hostsim/commandchannel.h"

#include <chrono>
#include <utility>

namespace {

// A sender holds the channel mutex only while it writes.
constexpr std::chrono::seconds kChannelWait(2);

// What the host left in the link's channel for an editor that ran before,
// or for none, is not for this run.
void DropStaleCommand(plat::CommandLink& link, const plat::IpcDir& dir)
{
    link.Command().Reset();
    hostsim::TakeCommand(dir, kHostToEditorChannel);
}

} // namespace

bool CHostCommandLink::Open(const plat::IpcDir& dir, std::string* error)
{
    Close();
    std::optional<plat::CommandLink> link = plat::CommandLink::Open(dir, error);
    if (!link)
        return false;
    // The mark and the drop are one step under the channel mutex, under which
    // the host also asks for the mark before it sends: a command comes
    // wholly before this run (refused or dropped) or wholly in it (kept). A
    // second editor on the same folder runs without the mark rather than
    // waiting for the first to end, and leaves the first one's commands.
    // Only under the channel mutex is the channel the link's to empty: when
    // it cannot be had, nothing is dropped.
    const std::optional<plat::NamedMutexLock> channel =
        link->ChannelMutex().LockUntil(plat::DeadlineAfter(kChannelWait));
    std::optional<plat::NamedMutexLock> alive = link->Alive().TryLock(std::chrono::milliseconds(0));
    if (alive && channel)
        DropStaleCommand(*link, dir);
    m_open.emplace(OpenLink{std::move(*link), std::move(alive)});
    return true;
}

bool CHostCommandLink::Open(std::string* error)
{
    const std::optional<plat::IpcDir> dir = plat::IpcDir::OpenDefault(error);
    return dir && Open(*dir, error);
}

void CHostCommandLink::Close()
{
    m_open.reset();
}
