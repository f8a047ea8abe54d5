/*
 * Opens the folder and takes an exclusive flock on its descriptor, trying again until the
 * deadline. The lock lives as long as m_folder stays open, so it ends with the object.
 */
#include "gallery/gallerylock.h"

#include "platform/lockwait.h"

#include <fcntl.h>

#include <cerrno>

CGalleryLock::CGalleryLock(const std::filesystem::path& folder)
    : m_folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
{
    if (!m_folder.Valid()) {
        m_result = plat::FailedWith(errno);
        return;
    }
    int error = 0;
    const plat::LockWaitResult waited = plat::WaitForLock(
        [&] { return plat::TryExclusiveFlock(m_folder.Get(), &error); }, plat::DeadlineAfter(kMaxWait));
    if (waited == plat::LockWaitResult::Taken)
        return;
    m_result = waited == plat::LockWaitResult::TimedOut ? plat::WriteResult{plat::WriteFault::Held, error}
                                                        : plat::FailedWith(error);
    // A failed wait keeps no descriptor open.
    m_folder.Reset();
}
