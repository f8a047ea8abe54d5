// The command link with the host library's channels, across two processes: a
// command is read exactly once and none is lost when the next follows at once.
#include "hostapi/hostparams.h"
#include "platform/ipclink.h"
#include "tests/platform/test_ipc_support.h"

#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using plat::CommandLink;
using plat::WaitResult;

// Both ends of a direction must pass the same channel number: a command is written and read on 2,
// an answer on 1.
constexpr int kHostToEditor = 2;
constexpr int kEditorToHost = 1;

// Receives with the editor's side of the link and answers on request.
int ReceiveCommands(int count)
{
    // No folder is passed in, so this opens the default one, which has to be the folder that the
    // test's own link uses.
    CommandLink link = CommandLink::Open(plat::IpcDir::OpenDefault().value()).value();
    VIZUrizezeZodaveRez host;
    for (int i = 0; i < count; ++i) {
        // Declared inside the loop, so each command starts from an empty string; the lambda fills
        // it while Receive runs.
        std::string text;
        const auto read = [&] { return host.ReadCommand("", text, kHostToEditor); };
        // The 20 s are counted anew for each command. Any result but Signalled ends the peer with
        // 1, which a test sees from Wait().
        if (link.Receive(link.Command(), read, plat::DeadlineAfter(20s)) != WaitResult::Signalled)
            return 1;
        detest::PeerSay(text);
        if (text == "CMD_POPUP" &&
            !(host.WriteCommand("", "CMD_POPUP_MATRIX", kEditorToHost) && link.Response().Set()))
            return 1;
    }
    // One receive more than was asked for shows whether a command comes twice. It has to time out
    // after 300 ms and say "quiet"; any other result is reported as "again " with the text that
    // was read.
    std::string extra;
    const auto read = [&] { return host.ReadCommand("", extra, kHostToEditor); };
    detest::PeerSay(link.Receive(link.Command(), read, plat::DeadlineAfter(300ms)) == WaitResult::TimedOut
                        ? "quiet"
                        : "again " + extra);
    return 0;
}

class LinkTest : public IpcTest
{
  protected:
    // The variable must be set before a test starts its peer, as CommandReceiver is told only a
    // count and finds the folder by itself.
    void SetUp() override
    {
        ::setenv("DISPLAYEDITOR_IPC_DIR", IpcPath().c_str(), 1);
        m_link = CommandLink::Open(OpenDir());
        ASSERT_TRUE(m_link);
    }
    void TearDown() override { ::unsetenv("DISPLAYEDITOR_IPC_DIR"); }

    // The write is handed over as a callback, so the link decides when it runs: not while an
    // earlier command is still waiting to be taken. The timeout bounds that wait.
    CommandLink::SendResult Send(const std::string& text, std::chrono::milliseconds timeout = 20s)
    {
        const auto write = [&] { return m_host.WriteCommand("", text, kHostToEditor); };
        return m_link->Send(m_link->Command(), write, plat::DeadlineAfter(timeout));
    }

    std::optional<CommandLink> m_link;
    VIZUrizezeZodaveRez m_host;
};

} // namespace

DETEST_PEER(CommandReceiver)
{
    return ReceiveCommands(std::stoi(args.at(0)));
}

// The count given to the peer equals the number of commands, so its "quiet" comes after the last
// one. Each send after the first can succeed only once the peer has taken the command before it.
TEST_F(LinkTest, CommandsSentBackToBackArriveOnceAndInOrder)
{
    const std::vector<std::string> commands = {"CMD_SEL_DISPLAY 1", "CMD_UPDATE_LINKS", "CMD_SEL_DISPLAY 3",
                                               "CMD_CLOSE"};
    detest::PeerProcess editor("CommandReceiver", {std::to_string(commands.size())});
    for (const std::string& c : commands)
        ASSERT_EQ(Send(c), CommandLink::SendResult::Sent) << c;
    for (const std::string& c : commands)
        EXPECT_EQ(editor.ReadLine(), c);
    EXPECT_EQ(editor.ReadLine(), "quiet") << "a command is not read twice";
    EXPECT_EQ(editor.Wait(), 0);
}

// Both sends come before the peer starts, so nothing can empty the channel between them. The
// closing "quiet" shows that the command that timed out was not delivered later either.
TEST_F(LinkTest, SenderWaitsForTheReceiverInsteadOfOverwriting)
{
    ASSERT_EQ(Send("CMD_SEL_DISPLAY 1"), CommandLink::SendResult::Sent);
    EXPECT_EQ(Send("CMD_CLOSE", 200ms), CommandLink::SendResult::TimedOut) << "nobody took the first one";
    detest::PeerProcess editor("CommandReceiver", {"1"});
    EXPECT_EQ(editor.ReadLine(), "CMD_SEL_DISPLAY 1") << "the pending command was kept";
    EXPECT_EQ(editor.ReadLine(), "quiet");
}

TEST_F(LinkTest, StaleEventWithoutCommandIsNoCommand)
{
    ASSERT_TRUE(m_link->Command().Set());
    detest::PeerProcess editor("CommandReceiver", {"1"});
    // One second is well below the peer's own 20 s deadline, so the peer is still waiting when
    // CMD_POPUP is sent.
    EXPECT_EQ(editor.ReadLine(1s), std::nullopt) << "woken by the stale event, it read nothing";
    ASSERT_EQ(Send("CMD_POPUP"), CommandLink::SendResult::Sent);
    EXPECT_EQ(editor.ReadLine(), "CMD_POPUP");

    std::string answer;
    const auto read = [&] { return m_host.ReadCommand("", answer, kEditorToHost); };
    EXPECT_EQ(m_link->Receive(m_link->Response(), read, plat::DeadlineAfter(20s)), WaitResult::Signalled);
    EXPECT_EQ(answer, "CMD_POPUP_MATRIX");
    EXPECT_FALSE(m_link->Response().IsSet()) << "the host reset it when it read the answer";
}

TEST_F(LinkTest, AliveMutexTellsALiveEditorFromADeadOne)
{
    EXPECT_FALSE(m_link->EditorAlive());
    auto editor = StartScript({"lock:DisplayEditorRunning", "set:DisplayEditorRunning", "sleep"});
    ASSERT_EQ(editor->ReadLine(), "locked");
    ASSERT_EQ(editor->ReadLine(), "set");
    EXPECT_TRUE(m_link->EditorAlive());
    // SIGKILL leaves the script no chance to unlock or reset anything. Wait() then makes sure that
    // the process is gone before EditorAlive() is asked again.
    editor->Kill(SIGKILL);
    editor->Wait();
    EXPECT_FALSE(m_link->EditorAlive());
    EXPECT_TRUE(m_link->Running().IsSet()) << "the dead editor's event stays set; only the mutex tells";
}

// Reset afterwards, the event would swallow a command that the host wrote and
// signalled while the receiver read the last one.
TEST_F(LinkTest, ReceiverResetsTheEventBeforeItReads)
{
    ASSERT_TRUE(m_link->Command().Set());
    // Starts as true so that the last check also fails if Receive never calls the callback.
    bool setWhileReading = true;
    const auto read = [&] {
        setWhileReading = m_link->Command().IsSet();
        return true;
    };
    EXPECT_EQ(m_link->Receive(m_link->Command(), read, plat::DeadlineAfter(20s)), WaitResult::Signalled);
    EXPECT_FALSE(setWhileReading);
}
