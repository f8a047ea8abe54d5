/*
 * Makes a one-way flag that poll() can wait on: an eventfd whose counter starts at 0. Nothing here
 * reads the counter back, so a single write leaves it readable and every later look finds it
 * triggered.
 */
#include "platform/ipcstop.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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
    return WaitFor(std::chrono::milliseconds(0));
}

bool StopSignal::WaitFor(std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Worked out anew each round, so a signal that interrupts poll does not start the full
        // time-out again. Once the end has passed the value is clamped to 0, which makes poll a
        // mere look.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd pfd{m_fd.Get(), POLLIN, 0};
        const int n = ::poll(
            &pfd, 1, static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX)));
        if (n > 0)
            return (pfd.revents & POLLIN) != 0;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

} // namespace plat
