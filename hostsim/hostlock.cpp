// The host's device lock: an exclusive lock on a file in the host folder,
// held by this process between Lock and UnLock. The kernel frees it when the
// holder dies, so a crashed host or editor never blocks the device for good.
#include "hostapi/hostparams.h"

#include "hostsim/hostfolder.h"
#include "platform/lockwait.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

namespace {

// The host holds the lock only briefly, so a short wait rides over it.
constexpr auto kLockWait = std::chrono::milliseconds(500);

std::mutex g_mutex;
int g_fd = -1;
std::filesystem::path g_path;

// Why the lock file could not be opened, as the user can mend it: a folder
// the user cannot write is named as such, anything else by the file.
std::string OpenFailure(const std::filesystem::path& path, int error)
{
    const std::string reason = std::strerror(error);
    if (error == EACCES || error == EPERM || error == EROFS)
        return "the host folder " + hostsim::QuotedPath(path.parent_path()) + " cannot be written: " + reason;
    return "the device lock " + hostsim::QuotedPath(path) + " cannot be opened: " + reason;
}

} // namespace

int VIZUrizezeZodaveRez::Lock(const std::string& folder)
{
    const std::filesystem::path path = hostsim::HostFolder(folder) / hostsim::kLockFile;
    m_strLockFailure.clear();
    std::lock_guard lock(g_mutex);
    if (g_fd >= 0) {
        if (g_path == path)
            return 1;
        m_strLockFailure =
            "the editor holds the device lock of another host folder, " + hostsim::QuotedPath(g_path);
        return 0;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) {
        m_strLockFailure = OpenFailure(path, errno);
        return 0;
    }
    int error = 0;
    const plat::LockWaitResult taken = plat::WaitForLock(
        [fd, &error] { return plat::TryExclusiveFlock(fd, &error); }, plat::DeadlineAfter(kLockWait));
    if (taken != plat::LockWaitResult::Taken) {
        if (taken == plat::LockWaitResult::Failed)
            m_strLockFailure =
                "the device lock " + hostsim::QuotedPath(path) + " cannot be taken: " + std::strerror(error);
        ::close(fd);
        return 0;
    }
    g_fd = fd;
    g_path = path;
    return 1;
}

void VIZUrizezeZodaveRez::UnLock(const std::string& /*folder*/)
{
    // Only a lock this process took is released: an UnLock without one must
    // not free the lock another process holds.
    std::lock_guard lock(g_mutex);
    if (g_fd < 0)
        return;
    ::flock(g_fd, LOCK_UN);
    ::close(g_fd);
    g_fd = -1;
    g_path.clear();
}
