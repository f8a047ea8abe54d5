#include "devicelink/hostcommandlink.h"

#include "hostapi/hostparams.h"

#include <filesystem>
#include <utility>

namespace {

// What the host left in its channel for an editor that ran before, or for
// none, is not for this run. The channel is the host library's for this
// program's folder, the one the worker reads.
void DropStaleCommand(plat::CommandLink& link)
{
    link.Command().Reset();
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    VIZUrizezeZodaveRez host;
    std::string stale;
    host.ReadCommand(program.parent_path().string(), stale, kHostToEditorChannel);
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
    // second editor on the same folder does not wait for the first to end;
    // it leaves the first one's commands, and its run ends. Only under the
    // channel mutex is the channel the link's to empty: when it cannot be
    // had, nothing is dropped.
    const std::optional<plat::NamedMutexLock> channel =
        link->ChannelMutex().LockUntil(plat::DeadlineAfter(kChannelWait));
    std::optional<plat::NamedMutexLock> alive = link->Alive().TryLock(std::chrono::milliseconds(0));
    if (alive && channel)
        DropStaleCommand(*link);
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
