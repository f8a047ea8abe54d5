#pragma once
// The command link between the editor and its host: three named events and
// the named mutex that guards the two command channels. The channels belong to
// the host library; this class orders their use so that a command is read
// exactly once and none is lost when the next one follows at once:
// - a sender writes its channel and sets the event under the mutex, and only
//   once the event is reset, that is when the receiver has taken the last one;
// - a receiver, woken by the event, resets it and reads under the mutex.
// The editor also holds the "alive" mutex for its whole life, so that the host
// can tell a running editor from one that died with its event still set.
#include "platform/ipcevent.h"
#include "platform/ipcmutex.h"

#include <functional>

namespace plat {

class CommandLink
{
  public:
    // The events are csEvtCommand (host -> editor), csEvtRunning (set while
    // the editor runs) and csEvtResponse (editor -> host); the alive mutex
    // shares the running event's name.
    static constexpr const char* kChannelMutex = "PLOTAN_MAINFR_CMD";

    // Creates or opens every object of the link in dir.
    static std::optional<CommandLink> Open(const IpcDir& dir, std::string* error = nullptr);

    NamedEvent& Command() { return m_command; }
    NamedEvent& Running() { return m_running; }
    NamedEvent& Response() { return m_response; }
    const NamedMutex& ChannelMutex() const { return m_channel; }
    const NamedMutex& Alive() const { return m_alive; }

    enum class SendResult { Sent, TimedOut, Failed };
    // Waits until signal is reset, then calls write under the mutex and sets
    // signal when it returned true.
    SendResult Send(NamedEvent& signal, const std::function<bool()>& write, const IpcDeadline& deadline);

    // Waits for signal; then under the mutex resets it and calls read. Returns
    // Signalled once read returned true; a wake-up with nothing to read (read
    // false) goes back to waiting.
    WaitResult Receive(NamedEvent& signal, const std::function<bool()>& read, const IpcDeadline& deadline,
                       const StopSignal* stop = nullptr);

    // Whether an editor holds the alive mutex now.
    bool EditorAlive() const;

  private:
    CommandLink(NamedEvent command, NamedEvent running, NamedEvent response, NamedMutex channel,
                NamedMutex alive);

    NamedEvent m_command;
    NamedEvent m_running;
    NamedEvent m_response;
    NamedMutex m_channel;
    NamedMutex m_alive;
};

} // namespace plat
