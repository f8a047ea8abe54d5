#include "platform/ipcmutex_hold.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace plat {

namespace {

// Another account may bind a user's name first, as the path is no secret;
// it gains a refused start and no more, as a folder squatted at the IPC
// folder's default path already would.
constexpr std::string_view kPrefix = "displayeditor.mutex.";

sockaddr_un AddressOf(const std::string& holdName, socklen_t* length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays 0: the abstract namespace.
    std::memcpy(address.sun_path + 1, holdName.data(), holdName.size());
    *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + holdName.size());
    return address;
}

} // namespace

std::string MutexHoldName(const std::filesystem::path& realPath, std::string_view name)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const std::string path = realPath.string();
    digest.addData(QByteArrayView(path.data(), static_cast<qsizetype>(path.size())));
    digest.addData(QByteArrayView("\0", 1)); // no path ends in a 0 byte, so no two pairs run together
    digest.addData(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    std::string holdName = std::string(kPrefix) + std::to_string(::geteuid()) + ".";
    const std::size_t room = sizeof(sockaddr_un::sun_path) - 1 - holdName.size();
    const QByteArray hex = digest.result().toHex();
    holdName.append(hex.constData(), std::min(room, static_cast<std::size_t>(hex.size())));
    return holdName;
}

UniqueFd MakeHoldSocket()
{
    return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

LockTry TryHold(int socket, const std::string& holdName)
{
    socklen_t length = 0;
    const sockaddr_un address = AddressOf(holdName, &length);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return LockTry::Taken;
    return errno == EADDRINUSE ? LockTry::Busy : LockTry::Failed;
}

} // namespace plat
