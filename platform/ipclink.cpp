/*
 * Carries commands between two processes by pairing an event, which says a command is waiting,
 * with a mutex, which guards the channel. Sending and receiving take the event as an argument, so
 * one protocol serves both directions. The caller's write and read callbacks run with the mutex
 * held and must not lock it again, as a second try by the same thread is refused.
 */
#include "platform/ipclink.h"

#include "platform/stringconstants.h"

namespace plat {

CommandLink::CommandLink(NamedEvent command, NamedEvent running, NamedEvent response, NamedMutex channel,
                         NamedMutex alive)
    : m_command(std::move(command)), m_running(std::move(running)), m_response(std::move(response)),
      m_channel(std::move(channel)), m_alive(std::move(alive))
{
}

std::optional<CommandLink> CommandLink::Open(const IpcDir& dir, std::string* error)
{
    // Each step runs only if the one before it worked, so error keeps the first failure and
    // testing alive covers all five.
    std::optional<NamedEvent> command = NamedEvent::Create(dir, csEvtCommand, error);
    std::optional<NamedEvent> running = command ? NamedEvent::Create(dir, csEvtRunning, error) : std::nullopt;
    std::optional<NamedEvent> response =
        running ? NamedEvent::Create(dir, csEvtResponse, error) : std::nullopt;
    std::optional<NamedMutex> channel =
        response ? NamedMutex::Create(dir, kChannelMutex, error) : std::nullopt;
    std::optional<NamedMutex> alive = channel ? NamedMutex::Create(dir, csEvtRunning, error) : std::nullopt;
    if (!alive)
        return std::nullopt;
    return CommandLink(std::move(*command), std::move(*running), std::move(*response), std::move(*channel),
                       std::move(*alive));
}

CommandLink::SendResult CommandLink::Send(NamedEvent& signal, const std::function<bool()>& write,
                                          const IpcDeadline& deadline)
{
    for (;;) {
        std::optional<NamedMutexLock> lock = m_channel.LockUntil(deadline);
        if (!lock)
            return SendResult::TimedOut;
        if (!signal.IsSet())
            return write() && signal.Set() ? SendResult::Sent : SendResult::Failed;
        // The receiver needs this mutex to reset the event, so waiting with it held would block
        // both sides. Another sender may get in first after the reset, hence the fresh look under
        // the lock.
        lock->Unlock();
        switch (signal.WaitForReset(deadline)) {
        case WaitResult::Signalled:
            continue;
        case WaitResult::TimedOut:
            return SendResult::TimedOut;
        case WaitResult::Stopped:
        case WaitResult::Failed:
            return SendResult::Failed;
        }
    }
}

WaitResult CommandLink::Receive(NamedEvent& signal, const std::function<bool()>& read,
                                const IpcDeadline& deadline, const StopSignal* stop)
{
    for (;;) {
        const WaitResult woken = signal.WaitUntil(deadline, stop);
        if (woken != WaitResult::Signalled)
            return woken;
        std::optional<NamedMutexLock> lock =
            stop ? m_channel.LockUntil(deadline, *stop) : m_channel.LockUntil(deadline);
        // An empty lock carries no reason, so it is worked out here, with a stop taking precedence
        // over a passed deadline.
        if (!lock)
            return stop && stop->IsTriggered()                                 ? WaitResult::Stopped
                   : deadline && std::chrono::steady_clock::now() >= *deadline ? WaitResult::TimedOut
                                                                               : WaitResult::Failed;
        // Reset before the read: a command written after it sets the event
        // again and is not lost.
        if (!signal.Reset())
            return WaitResult::Failed;
        // With the event already reset, a false read waits for the next Set instead of spinning.
        if (read())
            return WaitResult::Signalled;
    }
}

bool CommandLink::EditorAlive() const
{
    // A lock gained here is a temporary that ends with this statement.
    return !m_alive.TryLock(std::chrono::milliseconds(0)).has_value();
}

} // namespace plat
