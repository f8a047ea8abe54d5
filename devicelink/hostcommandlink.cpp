#include "devicelink/hostcommandlink.h"

#include <chrono>
#include <utility>

bool CHostCommandLink::Open(const plat::IpcDir& dir, std::string* error)
{
    Close();
    std::optional<plat::CommandLink> link = plat::CommandLink::Open(dir, error);
    if (!link)
        return false;
    // A second editor on the same folder runs without the mark rather than
    // waiting for the first to end.
    std::optional<plat::NamedMutexLock> alive = link->Alive().TryLock(std::chrono::milliseconds(0));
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
