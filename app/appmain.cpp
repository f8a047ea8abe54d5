#include "app/appmain.h"

#include "app/displayeditorapp.h"
#include "app/idledriver.h"
#include "app/mainframe.h"
#include "devicelink/commandworker.h"
#include "devicelink/hostevents.h"
#include "platform/programstrings.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

// Closes the host link last of all, after "DisplayEditorRunning" was reset.
struct HostEventsScope
{
    HostEventsScope()
    {
        // The reason is kept only for a link that did not open: an open may
        // note a step it recovered from.
        std::string why;
        if (OpenHostEvents(&why))
            return;
        error = why.empty() ? std::string("unknown reason") : why;
        std::fprintf(stderr, "displayeditor: no host command link: %s\n", error.c_str());
    }
    ~HostEventsScope() { CloseHostEvents(); }
    HostEventsScope(const HostEventsScope&) = delete;
    HostEventsScope& operator=(const HostEventsScope&) = delete;

    // Why the link could not be opened; empty when it is open.
    std::string error;
};

// A request to terminate ends the main loop, so the run ends as it always
// does and the host sees the editor gone.
int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(g_stopPipe[1], &byte, 1);
}

void QuitOnStopSignals(QObject* parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_stopPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_stopPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::exit(0); });
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

IdleDriver::HostActions FrameHostActions(CMainFrame& frame)
{
    return {
        [&frame](int level) { frame.SelectDisplay(level); },
        [&frame] { frame.UpdateLinks(); },
        [&frame] { frame.PostFrameMessage(CMainFrame::WM_HOST_CLOSE); },
    };
}

} // namespace

int RunDisplayEditor(int argc, char** argv, const EditorStarted& started)
{
    const HostEventsScope events;
    QApplication app(argc, argv);
    QuitOnStopSignals(&app);
    res::InstallProgramStrings(plat::StringTable::Run());
    // Without the link the host can neither drive nor close the editor: say so once.
    if (!events.error.empty())
        plat::MessageBoxFormat(IDS_NO_HOST_LINK, plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning},
                               events.error);
    const HostRunningScope running;
    CMainFrame frame;
    frame.show();
    IdleDriver idle(FrameHostActions(frame));
    CHostCommandWorker worker(frame.m_env.m_strExeDir,
                              {&frame, [&frame] { frame.BringToFront(); }, [&idle] { idle.WakeUp(); }});
    worker.Start();
    if (started)
        started(frame, idle);
    const int exitCode = QApplication::exec();
    worker.Stop();
    return exitCode;
}
