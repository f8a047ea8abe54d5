#include "gallery/gallerylock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

CGalleryLock::CGalleryLock(const std::filesystem::path& folder)
    : m_folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
{
    if (!m_folder.Valid()) {
        m_result = plat::FailedWith(errno);
        return;
    }
    // Polled rather than waited for, so that an editor that hangs holding it
    // costs the others a refused change, not their window.
    constexpr std::chrono::milliseconds kPoll{2};
    const auto giveUp = std::chrono::steady_clock::now() + kMaxWait;
    while (::flock(m_folder.Get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
            m_result = plat::FailedWith(errno);
            m_folder.Reset();
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
}
