#include "platform/ipcstop.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cstdint>
#include <stdexcept>

namespace plat {

StopSignal::StopSignal() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!m_fd.Valid())
        throw std::runtime_error("cannot create a stop signal");
}

void StopSignal::Trigger()
{
    const std::uint64_t one = 1;
    // The counter only fails to take more when it is nearly full, which
    // leaves it readable: triggered either way.
    [[maybe_unused]] const ssize_t n = ::write(m_fd.Get(), &one, sizeof one);
}

bool StopSignal::IsTriggered() const
{
    pollfd pfd{m_fd.Get(), POLLIN, 0};
    return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN) != 0;
}

} // namespace plat
