#include "app/appmain.h"

#include "app/commandline.h"
#include "app/displayeditorapp.h"
#include "app/helpservice.h"
#include "app/idledriver.h"
#include "app/mainframe.h"
#include "app/settingsstore.h"
#include "app/stopsignals.h"
#include "devicelink/hostcommandlink.h"
#include "platform/codepage.h"
#include "platform/programstrings.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Opens the run's host link first of all and closes it last of all, after
// "DisplayEditorRunning" was reset.
struct HostEventsScope
{
    HostEventsScope()
    {
        // The reason is kept only for a link that did not open: an open may
        // note a step it recovered from.
        std::string why;
        if (link->Open(&why))
            return;
        error = why.empty() ? std::string("unknown reason") : why;
        std::fprintf(stderr, "displayeditor: no host command link: %s\n", error.c_str());
    }
    // A second editor on the link would take the host's commands and its
    // close, and leave the first one running with no host.
    bool RefusedBesideAnother() const
    {
        if (!link->OtherEditorRuns())
            return false;
        std::fprintf(
            stderr,
            "displayeditor: another editor runs on the IPC folder %s (it holds DisplayEditorRunning); "
            "this one ends without starting\n",
            plat::IpcDir::DefaultPath().c_str());
        return true;
    }
    ~HostEventsScope() { link->Close(); }
    HostEventsScope(const HostEventsScope&) = delete;
    HostEventsScope& operator=(const HostEventsScope&) = delete;

    // Shared with the frame, which serves the host's commands on it.
    std::shared_ptr<CHostCommandLink> link = std::make_shared<CHostCommandLink>();
    // Why the link could not be opened; empty when it is open.
    std::string error;
};

// Well within the host's wait for a command: a close still going this long
// after a request to terminate is ended.
constexpr std::chrono::milliseconds kCloseLimit{5000};

// The run ended by force: the host must not go on seeing the editor running.
[[noreturn]] void EndNow(CHostCommandLink& link, ForcedEnd end)
{
    link.m_evtRunning.Reset();
    const char* name = StopSignalName(end.signal);
    if (end.cause == ForcedEnd::Cause::SecondRequest)
        std::fprintf(stderr,
                     "displayeditor: ended by force at a second request to terminate (%s); "
                     "the close was not finished\n",
                     name);
    else
        std::fprintf(stderr,
                     "displayeditor: ended by force: the close asked for by %s did not end "
                     "within %lld s\n",
                     name, static_cast<long long>(kCloseLimit.count() / 1000));
    std::_Exit(128 + end.signal);
}

// What follows the program's name, once Qt has taken its own options.
std::vector<std::string> Arguments()
{
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    std::vector<std::string> result;
    for (const QString& argument : arguments)
        result.push_back(plat::CodePage::Current().FromQString(argument));
    return result;
}

constexpr int kShowNormal = 1;

// A request to terminate, taken on the main thread: the run closes as the
// host's close does, once its main loop runs and no question or dialog waits
// for the user; until then the request is held, not lost.
class StopRequestClose
{
  public:
    explicit StopRequestClose(CStopSignalWatch& watch) : m_watch(watch) { m_watch.Hold(true); }

    void Request()
    {
        m_pending = true;
        Take();
    }
    // The main loop of frame starts now or has ended.
    void LoopStarts(CMainFrame& frame)
    {
        m_frame = &frame;
        QTimer::singleShot(0, &frame, [this] { Take(); });
    }
    void LoopEnded() { m_frame = nullptr; }

  private:
    void Take()
    {
        if (m_frame == nullptr || m_closing)
            return;
        if (!m_pending) {
            m_watch.Hold(false);
            return;
        }
        if (QApplication::activeModalWidget() != nullptr) {
            m_watch.Hold(true);
            QTimer::singleShot(kModalLook, m_frame, [this] { Take(); });
            return;
        }
        m_pending = false;
        m_closing = true;
        m_watch.Hold(true);
        if (!m_frame->MayEndRun()) {
            m_closing = false;
            m_watch.Hold(false);
            m_watch.Kept();
            return;
        }
        m_watch.Hold(false);
        m_frame->EndRun();
    }

    static constexpr std::chrono::milliseconds kModalLook{100};
    CStopSignalWatch& m_watch;
    CMainFrame* m_frame = nullptr;
    bool m_pending = false;
    bool m_closing = false;
};

} // namespace

int RunDisplayEditor(int argc, char** argv, const EditorRun& run)
{
    IgnoreFileSizeSignal();
    const HostEventsScope events;
    if (events.RefusedBesideAnother())
        return 1;
    QApplication app(argc, argv);
    StopRequestClose* stopRequest = nullptr;
    CStopSignalWatch stopSignals(
        [&stopRequest] {
            QMetaObject::invokeMethod(
                qApp, [&stopRequest] { stopRequest->Request(); }, Qt::QueuedConnection);
        },
        [&events](ForcedEnd end) { EndNow(*events.link, end); }, kCloseLimit);
    StopRequestClose closeOnRequest(stopSignals);
    stopRequest = &closeOnRequest;
    res::InstallProgramStrings(plat::StringTable::Run());
    const CommandLine commandLine = ReadCommandLine(Arguments());
    theApp.m_chLanguage = commandLine.language;
    if (commandLine.wipeSettings) {
        // The user's settings go, and nothing else happens: no window, and
        // the host never sees the editor running. The end of every run resets
        // the running flag, so one a dead editor left set is cleared too.
        if (const std::unique_ptr<QSettings> store = OpenSettingsFile(UserSettingsFile()))
            DeleteSettings(*store);
        events.link->m_evtRunning.Reset();
        return 0;
    }
    const HostRunningScope running(*events.link);
    const std::filesystem::path program =
        run.programFile.empty() ? std::filesystem::path(QCoreApplication::applicationFilePath().toStdString())
                                : run.programFile;
    theApp.m_strHelpFile = HelpFilePath(program, theApp.m_chLanguage).string();
    const std::filesystem::path storeFile = UserSettingsFile();
    const std::unique_ptr<QSettings> store = OpenSettingsFile(storeFile);
    CMainFrame frame(
        FrameStart{program, store.get(), {}, {}, store ? StoreRefusal() : RefusalOf(storeFile), events.link});
    QObject::connect(&frame, &CMainFrame::RunEnded, &app, [] { QCoreApplication::exit(0); });
    // Without the language bundle there is no window, and the run ends here.
    if (!frame.LoadFrame())
        return 0;
    frame.ActivateFrame(kShowNormal);
    // Without the link the host can neither drive nor close the editor: say so once.
    if (!events.error.empty())
        plat::MessageBoxFormat(IDS_NO_HOST_LINK, plat::MsgStyle{plat::MsgButtons::Ok, plat::MsgIcon::Warning},
                               events.error);
    frame.OnNewDocument();
    if (run.started)
        run.started(frame, *frame.Idle());
    closeOnRequest.LoopStarts(frame);
    const int code = QApplication::exec();
    closeOnRequest.LoopEnded();
    return code;
}
