#include "devicelink/commandworker.h"

#include "hostapi/hostparams.h"
#include "platform/format.h"
#include "platform/stringconstants.h"

#include <QMetaObject>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kRetryPause(100);

bool Contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

// The exact form "CMD_SEL_DISPLAY <level>"; a blank or sign too many is another text.
bool IsSelectDisplay(std::string_view text, int level)
{
    return text == plat::Format(csFmtCmdSelDisplay, level);
}

} // namespace

HostCommand ParseHostCommand(std::string_view text, bool deviceBusy)
{
    HostCommand command;
    if (Contains(text, csCmdClose) && !deviceBusy) {
        command.bringToFront = true;
        command.action = HOST_ACTION_CLOSE;
        command.wakeUp = true;
    } else if (Contains(text, csCmdSelDisplay)) {
        if (IsSelectDisplay(text, 1))
            command.action = HOST_ACTION_SELECT_LEVEL1;
        else if (IsSelectDisplay(text, 3))
            command.action = HOST_ACTION_SELECT_LEVEL3;
        command.bringToFront = true;
        command.wakeUp = true;
    } else if (Contains(text, csCmdUpdateLinks)) {
        command.action = HOST_ACTION_UPDATE_LINKS;
        command.wakeUp = true;
    } else if (Contains(text, csCmdPopup)) {
        command.bringToFront = true;
    }
    return command;
}

CHostCommandWorker::CHostCommandWorker(std::string exeDir, CHostCommandLink& link, CDeviceRun& run,
                                       Requests requests)
    : m_strExeDir(std::move(exeDir)), m_link(link), m_run(run), m_requests(std::move(requests))
{
}

CHostCommandWorker::~CHostCommandWorker()
{
    Stop();
}

bool CHostCommandWorker::Start()
{
    if (m_thread.joinable() || m_stop.IsTriggered() || m_link.Link() == nullptr)
        return false;
    m_link.m_bRunCommandThread = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CHostCommandWorker::Stop()
{
    m_link.m_bRunCommandThread = false;
    m_stop.Trigger();
    if (m_thread.joinable())
        m_thread.join();
}

void CHostCommandWorker::Run()
{
    plat::CommandLink* link = m_link.Link();
    // The link resets the event under the channel mutex before the command
    // is read, so a command the host writes meanwhile sets it again and waits
    // for the next turn. A signal with an empty channel asks for nothing.
    const auto read = [this] { return ProcessHostCommand(); };
    while (m_link.m_bRunCommandThread) {
        switch (link->Receive(link->Command(), read, std::nullopt, &m_stop)) {
        case plat::WaitResult::Signalled:
            break;
        case plat::WaitResult::Stopped:
            return;
        case plat::WaitResult::TimedOut:
        case plat::WaitResult::Failed:
            // The event's file may have been removed or replaced: the host
            // signals the one under the name now. The pause keeps a lasting
            // fault from making the thread spin.
            if (m_stop.WaitFor(kRetryPause))
                return;
            link->Command().Reopen();
            break;
        }
    }
}

bool CHostCommandWorker::ProcessHostCommand()
{
    VIZUrizezeZodaveRez host;
    std::string text;
    if (!host.ReadCommand(m_strExeDir, text, kHostToEditorChannel))
        return false;
    const HostCommand command = ParseHostCommand(text, m_run.m_bDeviceBusy);
    if (command.bringToFront)
        Post(m_requests.bringToFront);
    if (command.action)
        m_run.m_nPendingHostAction = *command.action;
    if (command.wakeUp)
        Post(m_requests.wakeUp);
    return true;
}

void CHostCommandWorker::Post(const std::function<void()>& request) const
{
    if (m_requests.receiver != nullptr && request)
        QMetaObject::invokeMethod(m_requests.receiver, request, Qt::QueuedConnection);
}
