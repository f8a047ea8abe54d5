// The host command worker: what each command asks for, and the thread that
// takes commands from a host in this process through the real command link.
#include "devicelink/commandworker.h"
#include "hostapi/hostparams.h"
#include "tests/hostsim/hostfolderfixture.h"
#include "tests/support/hostlinkfixture.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(ParseHostCommand, FirstMatchingWordDecides)
{
    const struct
    {
        const char* text;
        bool busy;
        std::optional<HostAction> action;
        bool front;
        bool wake;
    } cases[] = {
        {"CMD_SEL_DISPLAY 1", false, HOST_ACTION_SELECT_LEVEL1, true, true},
        {"CMD_SEL_DISPLAY 3", true, HOST_ACTION_SELECT_LEVEL3, true, true},
        // Not the exact form: the window still comes to the front.
        {"CMD_SEL_DISPLAY 1 ", false, std::nullopt, true, true},
        {"CMD_SEL_DISPLAY 2", false, std::nullopt, true, true},
        {"CMD_SEL_DISPLAY +3", false, std::nullopt, true, true},
        {"CMD_SEL_DISPLAY", false, std::nullopt, true, true},
        {"CMD_UPDATE_LINKS", false, HOST_ACTION_UPDATE_LINKS, false, true},
        {"CMD_POPUP", false, std::nullopt, true, false},
        {"CMD_POPUP_MATRIX", false, std::nullopt, true, false},
        {"CMD_CLOSE", false, HOST_ACTION_CLOSE, true, true},
        {"xxCMD_CLOSExx", false, HOST_ACTION_CLOSE, true, true},
        // While the device is busy a close falls through to the other words.
        {"CMD_CLOSE", true, std::nullopt, false, false},
        {"CMD_CLOSE CMD_UPDATE_LINKS", true, HOST_ACTION_UPDATE_LINKS, false, true},
        {"CMD_CLOSE CMD_UPDATE_LINKS", false, HOST_ACTION_CLOSE, true, true},
        {"", false, std::nullopt, false, false},
        {"CMD_EXPORT 1", false, std::nullopt, false, false},
        {"cmd_close", false, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        const HostCommand command = ParseHostCommand(c.text, c.busy);
        EXPECT_EQ(command.action, c.action) << '"' << c.text << "\" busy " << c.busy;
        EXPECT_EQ(command.bringToFront, c.front) << '"' << c.text << "\" busy " << c.busy;
        EXPECT_EQ(command.wakeUp, c.wake) << '"' << c.text << "\" busy " << c.busy;
    }
}

class CommandWorkerTest : public detest::HostLinkTest
{
  protected:
    CommandWorkerTest()
        : worker(kExeDir, commandLink, run, {&receiver, [this] { ++fronts; }, [this] { ++wakeUps; }})
    {
    }
    ~CommandWorkerTest() override
    {
        ReleaseFifoReaders();
        worker.Stop();
    }

    // Sends as the host does and waits until the worker has taken it.
    void SendAndWaitTaken(const std::string& bytes)
    {
        ASSERT_EQ(SendRaw(bytes), plat::CommandLink::SendResult::Sent);
        ASSERT_TRUE(WaitTaken());
    }

    // Sends an update as a host that starts now, opening the link anew, and
    // waits for the wake-up after those counted so far.
    void SendFromANewHost(int& expectedWakeUps)
    {
        const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
        std::optional<plat::CommandLink> host = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
        ASSERT_TRUE(host);
        const auto write = [&] {
            WriteMailbox("CMD_UPDATE_LINKS");
            return true;
        };
        ASSERT_EQ(host->Send(host->Command(), write, plat::DeadlineAfter(10s)),
                  plat::CommandLink::SendResult::Sent);
        ASSERT_TRUE(WaitTaken());
        EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == expectedWakeUps + 1; }));
        expectedWakeUps = wakeUps;
    }

    // Lets a reader that opened a FIFO and waits for a writer go on.
    void ReleaseFifoReaders() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(Ipc()))
            if (entry.is_fifo())
                ::close(::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }

    QObject receiver;
    int fronts = 0;
    int wakeUps = 0;
    CDeviceRun run;
    CHostCommandWorker worker;
};

TEST_F(CommandWorkerTest, RecordsTheActionAndPostsToTheUserInterfaceThread)
{
    ASSERT_TRUE(worker.Start());
    SendAndWaitTaken("CMD_SEL_DISPLAY 3");
    EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == 1; }));
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_SELECT_LEVEL3);
    EXPECT_EQ(fronts, 1);

    // A later command overwrites an action that has not run; this one does
    // not bring the window to the front.
    SendAndWaitTaken("CMD_UPDATE_LINKS");
    EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == 2; }));
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_UPDATE_LINKS);
    EXPECT_EQ(fronts, 1);

    run.m_bDeviceBusy = true;
    SendAndWaitTaken("CMD_CLOSE");
    run.m_bDeviceBusy = false;
    SendAndWaitTaken("CMD_POPUP");
    EXPECT_TRUE(detest::RunUntil([&] { return fronts == 2; }));
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_UPDATE_LINKS)
        << "the close during the device work was dropped";
    EXPECT_EQ(wakeUps, 2);

    SendAndWaitTaken("CMD_CLOSE");
    EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == 3; }));
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_CLOSE);
}

TEST_F(CommandWorkerTest, IgnoresWhatIsNoCommandAndGoesOn)
{
    ASSERT_TRUE(worker.Start());
    run.m_nPendingHostAction = HOST_ACTION_SELECT_LEVEL1;
    const std::string cases[] = {
        "",
        std::string(257, 'A'),
        "CMD_CLOSE" + std::string(300, ' '),
        std::string("CMD_CLOSE\0", 10),
        "CMD_CLOSE\n",
        // The split ends the hex escapes before the command's letters.
        "\xff\xfe" // NOLINT(bugprone-suspicious-missing-comma)
        "CMD_CLOSE",
        "hello",
    };
    for (const std::string& bytes : cases)
        SendAndWaitTaken(bytes);
    SendAndWaitTaken("CMD_SEL_DISPLAY 2");
    EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == 1; }));
    EXPECT_EQ(fronts, 1);
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_SELECT_LEVEL1);
}

// Damage to the event's file costs no command: a file cut short is made
// whole again, and one removed or replaced is found again under its name,
// where a host that opens the link now signals.
TEST_F(CommandWorkerTest, KeepsServingWhenTheEventFileIsDamagedOrReplaced)
{
    ASSERT_TRUE(worker.Start());
    const std::filesystem::path file = Ipc() / "DisplayEditorCommand.event";
    const struct
    {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"cut short", [&] { std::filesystem::resize_file(file, 3); }},
        {"emptied", [&] { std::filesystem::resize_file(file, 0); }},
        {"replaced",
         [&] {
             std::ofstream(Ipc() / "new.event", std::ios::binary) << std::string(8, '\0');
             std::filesystem::rename(Ipc() / "new.event", file);
         }},
        {"removed", [&] { std::filesystem::remove(file); }},
    };
    int expectedWakeUps = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        SendFromANewHost(expectedWakeUps);
    }
}

// Whatever is put in place of the mailbox, the worker neither blocks in it
// nor follows it, and it stops at once. A FIFO would have held it in its
// open for ever, and the program with it, even when it was told to end.
TEST_F(CommandWorkerTest, StaysResponsiveWhenTheMailboxIsNoFileAndStopsAtOnce)
{
    ASSERT_TRUE(worker.Start());
    plat::CommandLink& link = *commandLink.Link();
    std::ofstream(Ipc().parent_path() / "outside") << "CMD_CLOSE";
    const std::function<bool()> plant[] = {
        [&] { return ::mkfifo(Mailbox().c_str(), 0600) == 0; },
        [&] { return ::symlink((Ipc().parent_path() / "outside").c_str(), Mailbox().c_str()) == 0; },
        [&] { return std::filesystem::create_directory(Mailbox()); },
    };
    for (const auto& write : plant) {
        ASSERT_EQ(link.Send(link.Command(), write, plat::DeadlineAfter(10s)),
                  plat::CommandLink::SendResult::Sent);
        SendAndWaitTaken("CMD_UPDATE_LINKS");
    }
    EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == 3; }));
    EXPECT_EQ(fronts, 0) << "the close beyond the link was read";

    ASSERT_EQ(link.Send(link.Command(), plant[0], plat::DeadlineAfter(10s)),
              plat::CommandLink::SendResult::Sent);
    auto stopped = std::async(std::launch::async, [&] { worker.Stop(); });
    const bool quick = stopped.wait_for(1s) == std::future_status::ready;
    EXPECT_TRUE(quick) << "the worker did not end within a second";
    if (!quick)
        ReleaseFifoReaders();
    stopped.wait();
}

// The channel mutex is the one wait that cannot watch the stop signal; a host
// that keeps it must not keep the program from ending.
TEST_F(CommandWorkerTest, StopsWhileAnotherHoldsTheChannelMutex)
{
    ASSERT_TRUE(worker.Start());
    plat::CommandLink& link = *commandLink.Link();
    std::promise<void> held;
    std::promise<void> release;
    std::thread host([&] {
        std::optional<plat::NamedMutexLock> lock = link.ChannelMutex().Lock();
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    ASSERT_TRUE(link.Command().Set());
    std::this_thread::sleep_for(200ms); // into its wait for the mutex
    auto stopped = std::async(std::launch::async, [&] { worker.Stop(); });
    EXPECT_EQ(stopped.wait_for(1s), std::future_status::ready) << "the worker did not end within a second";
    release.set_value();
    host.join();
}

// Only what the host sends once the link is open is this run's: a command
// left in the channel for an editor that ran before, or for none, is dropped;
// one sent after the link opened and before the worker started is taken.
TEST_F(CommandWorkerTest, DropsACommandLeftBeforeTheLinkOpenedAndTakesOneSentAfter)
{
    for (const char* stale : {"CMD_CLOSE", "CMD_SEL_DISPLAY 3"}) {
        SCOPED_TRACE(stale);
        commandLink.Close();
        {
            const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
            std::optional<plat::CommandLink> host = dir ? plat::CommandLink::Open(*dir) : std::nullopt;
            ASSERT_TRUE(host);
            WriteMailbox(stale);
            ASSERT_TRUE(host->Command().Set());
        }
        ASSERT_TRUE(commandLink.Open());
        EXPECT_FALSE(std::filesystem::exists(Mailbox()));
        EXPECT_FALSE(commandLink.m_evtCommand.IsSet());
    }
    ASSERT_EQ(SendRaw("CMD_SEL_DISPLAY 1"), plat::CommandLink::SendResult::Sent);
    ASSERT_TRUE(worker.Start());
    EXPECT_TRUE(WaitTaken());
    EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == 1; }));
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_SELECT_LEVEL1);
    EXPECT_EQ(fronts, 1);

    // A signal left set with nothing in the channel asks for nothing.
    ASSERT_TRUE(commandLink.m_evtCommand.Set());
    EXPECT_EQ(commandLink.Link()->Command().WaitForReset(plat::DeadlineAfter(5s)),
              plat::WaitResult::Signalled);
    EXPECT_FALSE(detest::RunUntil([&] { return wakeUps > 1; }, 100ms));
}

// A second editor on the same folder finds the first one running and leaves
// the command sent to it.
TEST_F(CommandWorkerTest, ASecondLinkLeavesTheCommandOfTheRunningOne)
{
    ASSERT_EQ(SendRaw("CMD_SEL_DISPLAY 3"), plat::CommandLink::SendResult::Sent);
    CHostCommandLink second;
    ASSERT_TRUE(second.Open());
    EXPECT_TRUE(second.OtherEditorRuns());
    EXPECT_FALSE(commandLink.OtherEditorRuns());
    EXPECT_TRUE(std::filesystem::exists(Mailbox()));
    ASSERT_TRUE(worker.Start());
    EXPECT_TRUE(WaitTaken());
    EXPECT_TRUE(detest::RunUntil([&] { return wakeUps == 1; }));
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_SELECT_LEVEL3);
}

// A mutex's file cut short or written over while the worker serves costs
// nothing: the next command is taken, and the link closes cleanly.
TEST_F(CommandWorkerTest, KeepsServingWhenAMutexFileIsDamaged)
{
    ASSERT_TRUE(worker.Start());
    const std::size_t size = std::filesystem::file_size(Ipc() / "PLOTAN_MAINFR_CMD.mutex");
    const struct
    {
        const char* what;
        std::string content;
    } damage[] = {{"cut", ""}, {"zeros", std::string(size, '\0')}, {"0xFF", std::string(size, '\xff')}};
    int expectedWakeUps = 0;
    for (const char* file : {"PLOTAN_MAINFR_CMD.mutex", "DisplayEditorRunning.mutex"}) {
        for (const auto& d : damage) {
            SCOPED_TRACE(std::string(file) + " " + d.what);
            std::ofstream(Ipc() / file, std::ios::binary) << d.content;
            SendFromANewHost(expectedWakeUps);
        }
    }
    worker.Stop();
    std::ofstream(Ipc() / "DisplayEditorRunning.mutex", std::ios::binary) << "";
    commandLink.Close();
    EXPECT_TRUE(commandLink.Open()) << "the mark is taken again";
}

TEST_F(CommandWorkerTest, StopsWhileWaitingAndRunsOnlyOnce)
{
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.Start());
    worker.Stop();
    EXPECT_FALSE(commandLink.m_bRunCommandThread);
    EXPECT_FALSE(worker.Start());
    // Nobody takes commands any more.
    ASSERT_EQ(SendRaw("CMD_CLOSE"), plat::CommandLink::SendResult::Sent);
    EXPECT_FALSE(WaitTaken(100ms));
    EXPECT_EQ(run.m_nPendingHostAction, HOST_ACTION_NONE);
}

TEST(CommandWorkerWithoutLink, DoesNotStart)
{
    QObject receiver;
    CHostCommandLink commandLink;
    CDeviceRun run;
    CHostCommandWorker worker("", commandLink, run, {&receiver, {}, {}});
    EXPECT_FALSE(worker.Start());
    EXPECT_FALSE(commandLink.m_evtCommand.Set());
    EXPECT_FALSE(commandLink.m_mtxCommand.Lock());
}

// Two links in one process, each in its own folder, share no event: the
// running mark and the response of one are not the other's, and closing one
// leaves the other working.
class TwoLinks : public detest::HostLinkTest
{
};

TEST_F(TwoLinks, KeepTheirEventsApart)
{
    const QTemporaryDir folder;
    const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(folder.path().toStdString() + "/ipc");
    CHostCommandLink other;
    ASSERT_TRUE(dir && other.Open(*dir));
    ASSERT_TRUE(other.m_evtResponse.Set());
    {
        const HostRunningScope running(commandLink);
        EXPECT_TRUE(commandLink.m_evtRunning.IsSet());
        EXPECT_FALSE(other.m_evtRunning.IsSet());
        EXPECT_TRUE(other.m_evtResponse.IsSet()) << "the scope reset the other link's response";
        EXPECT_FALSE(commandLink.m_evtResponse.IsSet());
    }
    EXPECT_FALSE(commandLink.m_evtRunning.IsSet());

    other.Close();
    EXPECT_FALSE(other.m_evtResponse.IsSet());
    EXPECT_TRUE(commandLink.m_evtResponse.Set()) << "closing the other link closed this one";
    EXPECT_TRUE(commandLink.m_evtResponse.IsSet());
}

// A link drops what was left in the host's channel only while it holds the
// channel mutex: a host may be in the middle of a send while another holds it.
TEST_F(CommandWorkerTest, DropsAStaleCommandOnlyUnderTheChannelMutex)
{
    commandLink.Close();
    WriteMailbox("CMD_CLOSE");
    const std::optional<plat::IpcDir> dir = plat::IpcDir::Open(Ipc());
    const plat::NamedMutex channel = plat::NamedMutex::Create(*dir, plat::CommandLink::kChannelMutex).value();
    std::promise<void> held;
    std::promise<void> release;
    std::thread host([&] {
        const std::optional<plat::NamedMutexLock> lock = channel.Lock();
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    EXPECT_TRUE(commandLink.Open(*dir));
    EXPECT_TRUE(std::filesystem::exists(Mailbox())) << "dropped without the channel mutex";
    release.set_value();
    host.join();
}

} // namespace
