// The host's device lock: an exclusive lock on a file in the host folder,
// held by this process between Lock and UnLock. The kernel frees it when the
// holder dies, so a crashed host or editor never blocks the device for good.
#include "hostapi/hostparams.h"

#include "hostsim/hostfolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// The host holds the lock only briefly, so a short wait rides over it.
constexpr auto kLockWait = std::chrono::milliseconds(500);
constexpr auto kLockRetry = std::chrono::milliseconds(25);

std::mutex g_mutex;
int g_fd = -1;
std::filesystem::path g_path;

bool TryLock(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kLockRetry);
    }
}

} // namespace

int VIZUrizezeZodaveRez::Lock(const std::string& folder)
{
    const std::filesystem::path path = hostsim::HostFolder(folder) / hostsim::kLockFile;
    std::lock_guard lock(g_mutex);
    if (g_fd >= 0)
        return g_path == path ? 1 : 0;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0)
        return 0;
    if (!TryLock(fd)) {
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
